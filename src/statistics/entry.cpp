// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "statistics/entry.h"

#include <cmath>

#include "numeric/numeric.h"

namespace statistics {

Entry checkEntry(const std::string& text)
{
    if (!numeric::IsNumeric(text))
        return {Entry::NotNumeric};
    const double value = numeric::CDbl(text).value_or(0.0);
    // The decimals are counted on the exact decimal: in binary 2.01 × 10^6 is not whole.
    const std::optional<numeric::Decimal> exact = numeric::CDec(text);
    if (!exact)
        return {std::fabs(value) < 1 ? Entry::TooManyDecimals : Entry::TooLong};
    if (exact->roundHalfEven(6) != *exact)
        return {Entry::TooManyDecimals};
    if (text.size() > 8 || *exact >= numeric::Decimal(1000000))
        return {Entry::TooLong};
    return {Entry::Number, value};
}

bool blanksOnly(const std::string& text)
{
    return !text.empty() && text.size() <= 23 && text.find_first_not_of(' ') == std::string::npos;
}

}  // namespace statistics
