// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the refiner's files share: T's digits as f reads them, and the test for a change of sign.
#pragma once

#include <cmath>

#include "numeric/digits.h"
#include "numeric/text.h"

namespace calc::refine {

inline constexpr double Eps13 = 1 / 1e13;
// The evaluation reads T and every result to 15 significant digits.
inline constexpr int Digits = 15;

inline bool opposite(double a, double b) { return (a < 0 && b > 0) || (a > 0 && b < 0); }

// t as the evaluation reads it, or rounded to fewer significant digits.
inline double toDigits(double t, int digits)
{
    return numeric::toDouble(numeric::digitsOf(t, digits)).value_or(t);
}

// One unit of the digits-th significant digit of t.
inline double unitOf(double t, int digits) { return std::pow(10.0, numeric::digitsOf(t, Digits).exponent - digits); }

}  // namespace calc::refine
