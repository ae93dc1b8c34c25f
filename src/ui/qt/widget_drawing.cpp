// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/widget_drawing.h"

#include <QPainter>

#include "ui/controls.h"
#include "ui/qt/render.h"

namespace ui::qt {

DrawingWidget::DrawingWidget(QWidget* parent, const ui::DrawingArea& area, double pixelsPerTwip)
    : QFrame(parent), area_(area), pixelsPerTwip_(pixelsPerTwip)
{
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void DrawingWidget::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void DrawingWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect client = contentsRect();
    painter.setClipRect(client);
    painter.translate(client.topLeft());
    if (!picture_.isNull())
        painter.drawPixmap(0, 0, picture_);
    ui::qt::render(painter, area_.ops(), pixelsPerTwip_);
}

}  // namespace ui::qt
