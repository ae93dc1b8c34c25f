// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/widget_focus.h"

#include <QPainter>
#include <QPen>
#include <QWidget>

namespace ui::qt {

void drawFocusFrame(QPainter& painter, const QWidget& widget, const QRect& around)
{
    QPen pen(widget.palette().color(QPalette::Active, QPalette::Highlight), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(around).adjusted(1, 1, -1, -1));
    painter.restore();
}

}  // namespace ui::qt
