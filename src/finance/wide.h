// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The 50-digit numbers the loan's amounts are worked in, and the exact decimals they are kept
// and shown as.
#pragma once

#include <optional>

#include "numeric/multiprecision.h"

#include "numeric/decimal.h"

namespace finance {

using Wide = boost::multiprecision::cpp_dec_float_50;

// The decimal that x's scientific text at 40 places (41 significant digits, rounded half to
// even) reads as; nullopt for 0, an infinity, NaN and a value no decimal holds. The text is
// the library's documented conversion, so its digits stay the same whatever its storage.
std::optional<numeric::Decimal> decimalOf(const Wide& x);

}  // namespace finance
