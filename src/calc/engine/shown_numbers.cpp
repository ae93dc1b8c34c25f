// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/engine/shown_numbers.h"

#include "numeric/text.h"

namespace calc {

ShownForm shownForm(double number)
{
    if (const auto q = numeric::quickDigits(number, 15))
        return {numeric::CStr(*q), q->nearest()};
    std::string text = numeric::CStr(number);
    const std::optional<double> readBack = numeric::CDbl(text);
    return {std::move(text), readBack};
}

void shownText(double number, std::string& text)
{
    if (const auto q = numeric::quickDigits(number, 15))
        numeric::CStr(*q, text);
    else
        text = numeric::CStr(number);
}

// Beyond the quick digits: the general conversions, through the text.
std::optional<double> shownValueByText(double number)
{
    return shownForm(number).readBack;
}

}  // namespace calc
