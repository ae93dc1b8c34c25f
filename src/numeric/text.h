// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Text to number and number to text: the platform's Val, CDbl, IsNumeric, CDec, CStr, Str,
// Hex, Oct and Space. Locale-independent: the point is always ".", the grouping always ",".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/decimal.h"
#include "numeric/digits.h"

namespace numeric {

enum class ScanMode {
    // The full conversion: the whole text must be a number; blanks around it, a sign,
    // grouping commas in the whole part, a point, an exponent (E or D).
    Full,
    // Val: blanks anywhere are skipped; reading stops at the first character it cannot read.
    Leading,
};

// nullopt when the text is not a number (Full) or, in either mode, when nothing is read and
// Full was asked; Leading always gives a value (zero when nothing is read).
std::optional<DecimalDigits> scanNumber(std::string_view text, ScanMode mode);

// The nearest double; nullopt beyond the double's range (tiny values become 0).
std::optional<double> toDouble(const DecimalDigits& d);

// The general text form: at most `significant` digits (15 for a Double, 7 for a Single),
// plain from 1E-04 up to 10^significant, else "1.23456789012346E+17".
std::string CStr(double value, int significant = 15);
// The same text from the digits quickDigits(value, significant) gave, for a caller that has them;
// the second form writes it over `text`, whose storage a caller may keep from one to the next.
std::string CStr(const ScaledDigits& rounded, int significant = 15);
void CStr(const ScaledDigits& rounded, std::string& text, int significant = 15);
// A blank before a number that is not negative, and no 0 before the point (" .5").
std::string Str(double value);

// Reads a leading number; 0 when there is none. nullopt when it overflows a double.
std::optional<double> Val(std::string_view text);
std::optional<double> CDbl(std::string_view text);
bool IsNumeric(std::string_view text);
std::optional<Decimal> CDec(std::string_view text);
std::optional<Decimal> CDec(double value);

// The value rounded half to even to a Long; a negative value shows its 32-bit two's
// complement. nullopt outside the Long range.
std::optional<std::string> Hex(double value);
std::optional<std::string> Oct(double value);

std::string Space(int count);

}  // namespace numeric
