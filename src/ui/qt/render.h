// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Paints a page of twips drawing operations (printer page or drawing area) with QPainter.
#pragma once

#include <QPainter>

#include "ui/canvas.h"

namespace ui::qt {

// A drawing's pen style (0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none, 6 inside
// solid). Lines wider than one pixel come out solid whatever the style.
Qt::PenStyle penStyle(int drawStyle, int width);

// Draws every operation of the page, twips scaled by devicePixelsPerTwip; pen widths are
// device pixels, as the windows set them.
void render(QPainter& painter, const ui::Page& page, double devicePixelsPerTwip);

}  // namespace ui::qt
