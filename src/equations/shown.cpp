// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "equations/shown.h"

#include <algorithm>

#include "numeric/format.h"
#include "numeric/text.h"

namespace equations {

namespace {

// "-0." and "-0.000" are zero with a sign the user should not see.
std::string withoutSignedZero(std::string s)
{
    const bool zero = std::none_of(s.begin(), s.end(), [](char c) { return c >= '1' && c <= '9'; });
    if (zero && !s.empty() && s.front() == '-')
        s.erase(0, 1);
    return s;
}

}  // namespace

std::string plain(double v)
{
    return withoutSignedZero(numeric::CStr(unsignedZero(v)));
}

std::string formatted(double v, std::string_view pattern)
{
    return withoutSignedZero(numeric::Format(unsignedZero(v), pattern));
}

}  // namespace equations
