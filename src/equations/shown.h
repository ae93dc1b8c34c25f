// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Numbers as the equation window shows them: never a negative zero.
#pragma once

#include <string>
#include <string_view>

namespace equations {

// -0 becomes 0; every other value stays as it is.
inline double unsignedZero(double v) { return v + 0.0; }

// The platform's plain text form of a number (15 significant digits, no leading blank).
std::string plain(double v);
// The value by a format pattern; a value that rounds to zero shows without a sign.
std::string formatted(double v, std::string_view pattern);

}  // namespace equations
