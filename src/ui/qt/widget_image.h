// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>
#include <QPixmap>
#include <QRect>

#include "ui/qt/widget_focus.h"

namespace ui::qt {

class FrameWidget;

// A picture control; framed while it has the keyboard focus (a picture that takes a click).
// A picture without a transparent pixel is kept in an opaque format, which is copied rather
// than blended; while such a picture covers the whole control, what lies beneath it is not
// painted (a moving picture repaints only itself and the strip it leaves).
class ImageWidget : public QLabel, public Pressable {
public:
    explicit ImageWidget(QWidget* parent);
    void setPicture(const QPixmap& picture);
    // Whether its picture covers it now; called after a change of frame, stretch or alignment.
    void updateOpaque();
    // Drawn by the frame it lies on (FrameWidget::stage), hidden to Qt; shown as the model says.
    FrameWidget* stage() const { return stage_; }
    bool shownOnStage() const { return shownOnStage_; }
    void setShownOnStage(bool shown) { shownOnStage_ = shown; }
    // Draws `part` (in its own coordinates) as its paint event would.
    void drawPicture(QPainter& painter, const QRect& part);
    // Where its pixels hide what lies beneath it, in its own coordinates, as updateOpaque found.
    QRect opaqueRect() const { return opaque_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Placement {
        QRect room, at;            // the room inside frame and margin; where the picture goes
        bool asIs = false;         // drawn pixel for pixel, not through QLabel
        bool coversWhole = false;  // and opaque over every pixel of the widget
    };
    Placement place(const QPixmap& shown) const;
    friend class FrameWidget;
    FrameWidget* stage_ = nullptr;
    bool shownOnStage_ = false;
    QRect opaque_;
};

}  // namespace ui::qt
