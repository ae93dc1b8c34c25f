// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The finance windows' mixed arithmetic on their number fields. A typed amount is an exact
// decimal, rates and powers are doubles; a decimal with a double gives a decimal, the double
// taken at its 15 significant digits as the platform converts it.
#pragma once

#include <optional>

#include "numeric/digits.h"
#include "numeric/variant.h"

namespace finance {

// A result beyond the exact decimal's range (about 7.9E+28) carries on as a double instead
// of failing, so that a large but finite answer is still shown.
numeric::Variant times(const numeric::Variant& a, double b);
numeric::Variant dividedBy(const numeric::Variant& a, double b);  // b must not be 0
numeric::Variant plus(const numeric::Variant& a, double b);
numeric::Variant plus(const numeric::Variant& a, const numeric::Variant& b);
numeric::Variant minus(const numeric::Variant& a, const numeric::Variant& b);
// The value lies within the exact decimal's range: an amount a window can keep and show.
bool withinDecimal(const numeric::Variant& a);
// The next lower whole number (the platform's Int).
numeric::Variant wholePart(const numeric::Variant& a);

// The digits that a pattern with `places` decimals shows of an amount: as Format reads it (an
// exact decimal's own digits, a single's 7 and any other number's 15 significant digits), then
// rounded half away from zero. nullopt for what is no number.
std::optional<numeric::DecimalDigits> shownDigits(const numeric::Variant& amount, int places);
// Those digits as an exact decimal, the amount itself where they are none or no decimal holds them.
numeric::Variant roundedAsShown(const numeric::Variant& amount, int places);

}  // namespace finance
