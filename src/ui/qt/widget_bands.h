// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Painting a tall area in bands. Qt's raster engine hands a fill of more than about 96 rows to
// its thread pool and waits for the threads: on one busy core each is a context switch, longer
// than the fill itself. Clipped to fewer rows, the same fill runs on the painting thread, and
// the clip changes no pixel.
#pragma once

#include <QScrollBar>
#include <functional>

class QWidget;

namespace ui::qt {

// The most rows a band has: a fill of no more stays on the painting thread.
constexpr int BandRows = 95;

// Runs `paint` (a paint event's drawing, which opens its own painter on `widget`) once for each
// band of the area being painted. Elsewhere than the screen's raster painting (a printer, a
// high-density screen) it runs once, as it is.
void paintInBands(QWidget& widget, const std::function<void()>& paint);

// A scroll bar as the style draws it, in bands.
class ScrollBarWidget : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui::qt
