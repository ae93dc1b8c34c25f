// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Format by pattern: `0` a digit or 0, `#` a digit or nothing, `,` grouping in the whole
// part, `.` the point (always written when the pattern has one), `%` per cent, `e+`/`E-`
// exponent forms, `@` and `&` text fields, `!` fills text fields from the left, `\x` and
// "..." literal text; up to three sections split by `;` (positive, negative, zero).
#pragma once

#include <string>
#include <string_view>

#include "numeric/decimal.h"

namespace numeric {

// A Double is taken at 15 significant digits, then rounded half away from zero
// to the pattern's places. An empty pattern gives the general text form.
std::string Format(double value, std::string_view pattern);
// A Single is taken at its own 7 significant digits.
std::string Format(float value, std::string_view pattern);
// A Decimal is formatted exactly, every digit.
std::string Format(const Decimal& value, std::string_view pattern);
// Text that reads as a number under a number pattern is formatted as that number;
// any other text fills the pattern's text fields.
std::string Format(std::string_view text, std::string_view pattern);
inline std::string Format(const char* text, std::string_view pattern) { return Format(std::string_view(text), pattern); }

// `decimals` places, grouped whole part, leading zero: FormatNumber(1234.5, 2) is "1,234.50".
std::string FormatNumber(double value, int decimals);
std::string FormatNumber(const Decimal& value, int decimals);

}  // namespace numeric
