// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/widget_bands.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace ui::qt {

namespace {

// Where a widget's painting goes during its paint event, which QWidget tells only its own kind.
struct PaintTarget : QWidget {
    static QPaintDevice* of(const QWidget& widget)
    {
        QPaintDevice* (QWidget::*target)(QPoint*) const = &PaintTarget::redirected;
        return (widget.*target)(nullptr);
    }
};

}  // namespace

void paintInBands(QWidget& widget, const std::function<void()>& paint)
{
    // The engine the paint event draws with, on the device Qt redirects the widget's painting
    // to (the window's backing store), clipped by Qt to the area being painted, in its pixels.
    QPaintDevice* device = PaintTarget::of(widget);
    QPaintEngine* engine = device ? device->paintEngine() : nullptr;
    const QRegion whole = engine ? engine->systemClip() : QRegion();
    // A painter already open on the engine (a widget rendered into another's painting) would
    // not see a new clip: each band would paint the whole again.
    if (!engine || engine->isActive() || engine->type() != QPaintEngine::Raster || widget.devicePixelRatio() != 1.0 ||
        whole.isEmpty() || whole.boundingRect().height() <= BandRows) {
        paint();
        return;
    }
    // As few bands as will do: each runs all of the paint's drawing again.
    const QRect bounds = whole.boundingRect();
    const int bands = (bounds.height() + BandRows - 1) / BandRows;
    const int rows = (bounds.height() + bands - 1) / bands;
    for (int top = bounds.top(); top <= bounds.bottom(); top += rows) {
        const QRegion band = whole & QRect(bounds.left(), top, bounds.width(), rows);
        if (band.isEmpty())
            continue;
        engine->setSystemClip(band);
        paint();
    }
    engine->setSystemClip(whole);
}

void ScrollBarWidget::paintEvent(QPaintEvent* event)
{
    paintInBands(*this, [this, event] { QScrollBar::paintEvent(event); });
}

}  // namespace ui::qt
