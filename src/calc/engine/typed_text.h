// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The display's text as the entry keys edit it: its sign, its exponent and the limit of the
// range. The keys and the translation of a saved formula read a typed number alike.
#pragma once

#include <optional>
#include <string>

namespace calc {

// The display's text with its sign changed. A pasted number keeps the sign it was copied with,
// a plus sign included: that sign is the one to change.
std::string negated(const std::string& text);
bool endsWith(const std::string& text, const char* tail);
bool hasExponent(const std::string& text);
// The display's number from 1,000 to below 1E15 with its thousands grouped, or nullopt where
// it stays as it is: any other number, and a text in exponent form, whose exponent may still
// be being typed.
std::optional<std::string> groupedDigits(const std::string& shown, std::optional<double> value);
// Characters after the "E" (its sign and digits): 2 to 5, or 1 when no "E" stands there.
int exponentTail(const std::string& text);
// log10 of the mantissa plus the exponent; nullopt when the mantissa is no number.
std::optional<double> exponentSize(const std::string& text);

// What an entry key makes of the typed text: the text it becomes, and whether the double's
// range refused the key (the text is then as the refusal leaves it).
struct Typed {
    std::string text;
    bool refused = false;
};
// A mantissa digit (its key's caption): appended after the point, else in place of a lone 0;
// grouped in thousands while no point is typed (decimalTyped 0).
Typed withMantissaDigit(const std::string& before, const std::string& digit, int decimalTyped);
// An exponent digit: in place of the placeholder 0, else appended while the exponent has room.
Typed withExponentDigit(const std::string& before, int digit);
// The exponent's sign changed; beyond the range its last digit is taken back. A text without
// an exponent stays as it is.
Typed withExponentSignChanged(const std::string& before);

// The display's typed text after Del: its last digit, its point or its empty exponent taken
// away, and "0" where nothing readable is left.
struct Deleted {
    std::string text;
    bool pointDropped = false;
    bool exponentDropped = false;
    bool emptied = false;  // one character was all there was
};
Deleted deleteLast(const std::string& text);

}  // namespace calc
