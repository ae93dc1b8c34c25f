// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/widget_window.h"

#include "ui/qt/widget_button.h"

#include <QCloseEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <utility>

namespace ui::qt {

void preferSocketPixels()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

FormWindow::FormWindow()
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    // paintEvent covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FormWindow::setBackground(const QColor& color)
{
    if (background_ == color)
        return;
    background_ = color;
    // The colour shows only where no control paints every pixel of its own: the calculator's
    // new colour on CA repaints the bare window and the keys' corners, not every key.
    update(bareRegion());
}

QRegion FormWindow::bareRegion() const
{
    std::vector<QRect> covered;
    covered.reserve(static_cast<size_t>(children().size()) + 1);
    covered.push_back(rect());
    for (QObject* o : children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (!w || w->isWindow() || w->isHidden())
            continue;
        const auto* key = dynamic_cast<const PictureButton*>(w);
        const bool opaque = w->testAttribute(Qt::WA_OpaquePaintEvent) || (key && key->coversWhole()) ||
                            (w->autoFillBackground() && w->palette().brush(w->backgroundRole()).isOpaque());
        if (opaque)
            covered.push_back(w->geometry());
    }
    if (bareKnown_ && covered == covered_)
        return bare_;
    QRegion bare(covered.front());
    for (auto r = covered.begin() + 1; r != covered.end(); ++r)
        bare -= *r;
    covered_ = std::move(covered);
    bare_ = bare;
    bareKnown_ = true;
    return bare;
}

void FormWindow::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    // The window stays until the model unloads the form.
    event->ignore();
    if (onCloseBox)
        onCloseBox();
}

bool FormWindow::focusNextPrevChild(bool next)
{
    if (holdsFocus && holdsFocus())
        return true;
    return QWidget::focusNextPrevChild(next);
}

void FormWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (onUserResize)
        onUserResize(event->size());
}

void FormWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Rect by rect: each lies whole inside the area painted, which Qt fills as plain memory; a
    // fill of the area's bounds is clipped row by row instead, and past ~96 rows Qt hands the
    // rows to its thread pool and waits (the bare window on a new colour is tall and ragged).
    const QColor back = background_.isValid() ? background_ : palette().color(QPalette::Window);
    for (const QRect& r : event->region())
        painter.fillRect(r, back);
    if (!picture_.isNull())
        painter.drawPixmap(0, 0, picture_);
}

}  // namespace ui::qt
