// Paints a page of twips drawing operations (printer page or drawing area) with QPainter.
#pragma once

#include <QPainter>

#include "ui/canvas.h"

namespace ui::qt {

// Draws every operation of the page, twips scaled by devicePixelsPerTwip; pen widths are
// device pixels, as the windows set them.
void render(QPainter& painter, const ui::Page& page, double devicePixelsPerTwip);

}  // namespace ui::qt
