// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Rounding to significant digits, as the calculator's results and roots are rounded.
#pragma once

#include <cstdint>
#include <optional>

namespace calc {

// x rounded to `digits` significant digits (1 to 15), 0 when |x| < 10^-12, x itself from
// 10^307 on. Floating-point noise in x's digits (a run of four nines or zeros) is cut first,
// in the caller's variable too.
double RoundX(int16_t digits, double& x);
// RoundX without the noise cut: for exact answers, whose runs of zeros or nines are digits.
double roundDigits(int digits, double x);

// x with its floating-point noise cut: where Str's text of x, longer than 13 characters, shows
// a run of `run` nines or zeros after the point, its mantissa is rounded just past the run.
// Nothing when the text shows none.
std::optional<double> noiseCut(double x, int run);

}  // namespace calc
