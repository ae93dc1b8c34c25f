// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The small smiling shield that every printing window draws on its printouts.
#pragma once

#include "numeric/variant.h"
#include "ui/printer.h"

namespace print {

// The logo's width in twips, from LogoX to its right edge.
constexpr double LogoWidth = 320;

// Draws the logo with its top-left at (LogoX, LogoY) twips on the printer's current page.
// Leaves DrawWidth 4, DrawStyle 2 and the current position at the end of the last smile
// stroke; writes no text and neither starts nor ends a page.
void PubLogo(ui::Printer& printer, const numeric::Variant& LogoX, const numeric::Variant& LogoY);

// The product name in 8-point black at (9000, nameY).
void printProductName(ui::Printer& printer, int nameY);

// The foot of a printout: the product name and the logo right of it, 100 twips higher.
// LogoX and LogoY, of the window's own types, keep where the logo went.
template <class X, class Y>
void PubSignature(ui::Printer& printer, int nameY, X& LogoX, Y& LogoY)
{
    printProductName(printer, nameY);
    LogoX = static_cast<X>(9800);
    LogoY = static_cast<Y>(nameY - 100);
    PubLogo(printer, LogoX, LogoY);
}

}  // namespace print
