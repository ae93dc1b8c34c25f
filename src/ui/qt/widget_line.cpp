// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/widget_line.h"

#include <QPainter>
#include <algorithm>

namespace ui::qt {

LineWidget::LineWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void LineWidget::setLine(QPointF from, QPointF to, QColor color, int width, Qt::PenStyle style)
{
    from_ = from;
    to_ = to;
    color_ = color;
    width_ = std::max(width, 1);
    style_ = style;
    update();
}

void LineWidget::paintEvent(QPaintEvent*)
{
    if (style_ == Qt::NoPen)
        return;
    QPainter painter(this);
    QPen pen(color_, width_, style_);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(from_, to_);
}

}  // namespace ui::qt
