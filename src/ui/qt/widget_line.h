// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPointF>
#include <QWidget>

namespace ui::qt {

// A line between two points of the widget, for a LineShape.
class LineWidget : public QWidget {
public:
    explicit LineWidget(QWidget* parent);
    void setLine(QPointF from, QPointF to, QColor color, int width, Qt::PenStyle style);
    QPointF from() const { return from_; }
    QPointF to() const { return to_; }
    QColor color() const { return color_; }
    int lineWidth() const { return width_; }
    Qt::PenStyle style() const { return style_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointF from_, to_;
    QColor color_;
    int width_ = 1;
    Qt::PenStyle style_ = Qt::SolidLine;
};

}  // namespace ui::qt
