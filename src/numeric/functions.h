// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The platform's rounding and whole-number conversions and its payment function.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "numeric/decimal.h"

namespace numeric {

// Half to even at `places` decimals, on the value's 15 significant digits (2.5 gives 2).
double Round(double value, int places = 0);
Decimal Round(const Decimal& value, int places = 0);

// The next lower whole number (-2.5 gives -3). Inline: every sum the calculator rounds takes it.
inline double Int(double value) { return std::floor(value); }
Decimal Int(const Decimal& value);

// Half to even; nullopt when the result does not fit.
std::optional<int16_t> CInt(double value);
std::optional<int32_t> CLng(double value);

// The payment per period of an annuity: type 1 pays at the start of each period.
// nullopt when nper is 0 or the result is not a finite number.
std::optional<double> Pmt(double rate, double nper, double pv, double fv = 0, int type = 0);

}  // namespace numeric
