// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFrame>
#include <QPixmap>

namespace ui {
class DrawingArea;
}

namespace ui::qt {

// A drawing area: its back colour, its picture, then its recorded drawing.
class DrawingWidget : public QFrame {
public:
    DrawingWidget(QWidget* parent, const ui::DrawingArea& area, double pixelsPerTwip);
    void setPicture(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ui::DrawingArea& area_;
    double pixelsPerTwip_;
    QPixmap picture_;
};

}  // namespace ui::qt
