// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QWidget>
#include <functional>
#include <vector>

namespace ui {
class Control;
}

namespace ui::qt {

// Called before QApplication: on X the windows hand their pixels to the display server over
// its socket, not in shared memory, which would make each repaint of a place flushed since the
// server last answered wait for it (a round trip and two thread switches on each step of the
// slide rule). Measured on a virtual X server: a window opens for less, a whole window drawn
// again costs some 0.5 ms more. A setting the user made stays.
void preferSocketPixels();

// The top-level window of a form. Closing asks the model; a user's resize is reported.
class FormWindow : public QWidget {
public:
    FormWindow();
    std::function<void()> onCloseBox;
    std::function<void(QSize)> onUserResize;
    // The control a widget of this window was drawn for, while its form is open; else nullptr.
    std::function<const ui::Control*(const QObject*)> controlOf;
    // Asked when Qt would pass the focus along its own chain, as it does from a focused widget
    // it hides or disables: true keeps the focus for the model to place in one step.
    std::function<bool()> holdsFocus;
    // Painted, not set in the palette: a new window palette would reach every child and give
    // each a new style cache key, so that a window whose colour keeps changing keeps growing.
    void setBackground(const QColor& color);
    const QColor& background() const { return background_; }
    // The picture drawn from the top-left corner of the client area.
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }
    // Where the window's own colour shows: no shown control paints every pixel of its place.
    QRegion bareRegion() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor background_;
    QPixmap picture_;
    // The last bare region and the places of the covering controls it was found from: each of
    // the calculator's CAs asks again with the controls where they were, and taking some
    // eighty places out of the window costs as long as painting what is left.
    mutable std::vector<QRect> covered_;
    mutable QRegion bare_;
    mutable bool bareKnown_ = false;
};

}  // namespace ui::qt
