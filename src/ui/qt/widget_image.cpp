// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/widget_image.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace ui::qt {

ImageWidget::ImageWidget(QWidget* parent) : QLabel(parent) {}

namespace {

bool hasTransparentPixel(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return false;
    const QImage argb = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_ARGB32_Premultiplied
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return true;
    }
    return false;
}

}  // namespace

void ImageWidget::setPicture(const QPixmap& picture)
{
    QPixmap shown = picture;
    if (!picture.isNull() && picture.hasAlphaChannel()) {
        const QImage image = picture.toImage();
        if (!hasTransparentPixel(image)) {
            shown = QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB32));
            shown.setDevicePixelRatio(picture.devicePixelRatio());
        }
    }
    setPixmap(shown);
    updateOpaque();
}

ImageWidget::Placement ImageWidget::place(const QPixmap& shown) const
{
    Placement p;
    p.room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    if (shown.isNull())
        return p;
    const qreal ratio = shown.devicePixelRatio();
    const QSize size = (QSizeF(shown.size()) / ratio).toSize();
    p.at = QStyle::alignedRect(QGuiApplication::layoutDirection(), QStyle::visualAlignment(layoutDirection(), alignment()),
                               size, p.room);
    // Stretched to the size it was drawn at, a picture drawn for this screen is drawn as it is.
    // At a fractional ratio a part of it would start between device pixels: QLabel draws it whole.
    p.asIs = ratio == devicePixelRatio() && ratio == std::round(ratio) && shown.size() == size * int(ratio) &&
             isEnabled() && (!hasScaledContents() || size == p.room.size()) && frameShape() == QFrame::NoFrame;
    p.coversWhole = p.asIs && !shown.hasAlphaChannel() && p.room == rect() && p.at.contains(p.room);
    return p;
}

void ImageWidget::updateOpaque()
{
    const QPixmap shown = pixmap();
    const Placement p = place(shown);
    opaque_ = p.asIs && !shown.hasAlphaChannel() ? p.at.intersected(p.room) : QRect();
    const bool opaque = p.coversWhole;
    if (testAttribute(Qt::WA_OpaquePaintEvent) != opaque)
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void ImageWidget::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    updateOpaque();
}

void ImageWidget::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        updateOpaque();
}

namespace {

// Only the part asked for, where QLabel would put it: a wide picture handed over whole for a
// strip of it costs a blit of it all, shared out to worker threads, and the slide rule asks
// for a strip on each of its moves.
void drawAsIs(QPainter& painter, const QPixmap& shown, const QRect& at, const QRect& room, const QRect& asked)
{
    const QRect part = at.intersected(room).intersected(asked);
    // In bands of a few rows: Qt shares a larger blit out to its worker threads, whose
    // waking costs more than the blit. The part is in logical pixels, the picture's in its
    // own (a whole number of them to each).
    const int ratio = static_cast<int>(shown.devicePixelRatio());
    const int Band = std::max(16 / std::max(ratio, 1), 1);
    for (int y = part.top(); y <= part.bottom(); y += Band) {
        const QRect band(part.left(), y, part.width(), std::min(Band, part.bottom() + 1 - y));
        const QRect from(band.topLeft() - at.topLeft(), band.size());
        painter.drawPixmap(band.topLeft(), shown, QRect(from.topLeft() * ratio, from.size() * ratio));
    }
}

}  // namespace

void ImageWidget::drawPicture(QPainter& painter, const QRect& part)
{
    const QPixmap shown = pixmap();
    const Placement p = place(shown);
    if (p.asIs)
        drawAsIs(painter, shown, p.at, p.room, part);
    else
        render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
}

void ImageWidget::paintEvent(QPaintEvent* event)
{
    const QPixmap shown = pixmap();
    const Placement p = place(shown);
    if (!stage_ && testAttribute(Qt::WA_OpaquePaintEvent) && !p.coversWhole) {
        // Changed since it was last told (a frame, a stretch): what lies beneath shows again.
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        if (QWidget* parent = parentWidget())
            parent->update(geometry());
    }
    if (p.asIs) {
        QPainter painter(this);
        drawAsIs(painter, shown, p.at, p.room, event->rect());
    } else {
        QLabel::paintEvent(event);
    }
    if (!hasFocus())
        return;
    QPainter painter(this);
    drawFocusFrame(painter, *this, rect());
}

}  // namespace ui::qt
