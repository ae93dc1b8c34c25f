// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QGroupBox>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QString>
#include <vector>

#include "ui/qt/widget_image.h"

namespace ui::qt {

// A frame. Bordered, a group box with its caption; borderless, a flat area of its back
// colour with neither caption nor the style's shading. One widget, so either can follow the other.
// It may draw pictures laid on it itself (stage): their widgets stay hidden to Qt, so that
// moving one costs a repaint of what it covered and covers, with none of the region work
// over the window that moving a widget costs, and pictures moved together are painted and
// flushed once. Staged pictures lie beneath its other children, in their stacking order.
class FrameWidget : public QGroupBox {
public:
    explicit FrameWidget(QWidget* parent);
    ~FrameWidget() override;
    bool bordered() const { return bordered_; }
    void setBordered(bool bordered);
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);

    void stage(ImageWidget* picture);
    // A staged picture's place, picture, look, stacking or visibility changed: what it covered
    // and covers now waits for paintStaged().
    void restage(ImageWidget* picture);
    // Paints at once what restage() left, rather than on a posted update.
    void paintStaged();
    // The topmost staged picture shown at `at`, in the frame's coordinates.
    ImageWidget* pictureAt(QPoint at) const;
    // The staged picture a mouse event of the frame goes to: the one under the pointer, but
    // while a button is held the one it was pressed on, as Qt gives a widget's own events.
    ImageWidget* pictureFor(const QMouseEvent& event);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Staged {
        ImageWidget* picture;
        QRect drawn;  // where it was last drawn; empty while hidden
    };
    bool shift(const Staged& s, const QRect& now);
    // The group box: caption and frame, as QGroupBox draws them.
    void paintBox(QPaintEvent* event);
    ImageWidget* shownHere(QObject* child) const;  // a staged picture of this frame, shown
    bool bordered_ = true;
    QString caption_;
    std::vector<Staged> staged_;
    QRegion unpainted_;
    bool holding_ = false;  // a button is held since a press on the frame
    QPointer<ImageWidget> held_;
};

}  // namespace ui::qt
