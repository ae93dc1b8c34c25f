// The small smiling shield that every printing window draws on its printouts.
#pragma once

#include "numeric/variant.h"
#include "ui/printer.h"

namespace print {

// Draws the logo with its top-left at (LogoX, LogoY) twips on the printer's current page.
// Leaves DrawWidth 4, DrawStyle 2 and the current position at the end of the last smile
// stroke; writes no text and neither starts nor ends a page.
void PubLogo(ui::Printer& printer, const numeric::Variant& LogoX, const numeric::Variant& LogoY);

}  // namespace print
