// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/widget_button.h"

#include <QApplication>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "ui/qt/widget_bands.h"
#include "ui/qt/widget_caption.h"
#include "ui/qt/widgets_internal.h"

namespace ui::qt {

namespace {
constexpr int Bevel = 3;
}

PictureButton::PictureButton(QWidget* parent) : QPushButton(parent) {}

void PictureButton::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

QRect PictureButton::face() const
{
    return rect().adjusted(Bevel, Bevel, -Bevel, -Bevel);
}

FittedText PictureButton::fittedNumber() const
{
    // A key's number is what pressing it takes: it shows whole, never cut short.
    return fitText(text(), font(), face().width(), this, Overflow::Narrow);
}

const PictureButton::Caption& PictureButton::caption() const
{
    // Asked for by the picture's room, the whole-text check and each paint: laid out once
    // for each caption, font and width.
    const QString text = this->text();
    const int width = face().width();
    if (!caption_ || caption_->width != width || caption_->text != text || caption_->design != font()) {
        Caption c{text, font(), width, {}, font()};
        if (readsAsNumber(text)) {
            FittedText fitted = fittedNumber();
            c.lines = QStringList{fitted.text};
            c.font = fitted.font;
        } else {
            c.lines = wrapCaption(text, fontMetrics(), width);
        }
        caption_ = std::move(c);
    }
    return *caption_;
}

QStringList PictureButton::captionLines() const
{
    return caption().lines;
}

QFont PictureButton::captionFont() const
{
    return caption().font;
}

long long PictureButton::captionTop() const
{
    const QFontMetrics metrics(captionFont(), this);
    const QStringList lines = captionLines();
    const QRect inner = face();
    const CaptionBlock block = layoutCaption(lines, metrics, inner, !picture_.isNull());
    if (block.height() <= inner.height() || lines.isEmpty() || !picture_.isNull())
        return block.top;
    // Taller than the face: the ink, from the first line's capitals to the last line's
    // descenders, is centred instead, so that the bevel takes only the lines' empty margins.
    const long long inkTop = metrics.ascent() + metrics.tightBoundingRect(lines.front()).top();
    const long long inkBottom = (lines.size() - 1) * static_cast<long long>(block.lineHeight) + metrics.ascent() +
                                metrics.tightBoundingRect(lines.back()).bottom();
    return inner.top() + (inner.height() - (inkBottom - inkTop + 1)) / 2 - inkTop;
}

QSize PictureButton::pictureRoom() const
{
    const qsizetype lines = captionLines().size();
    const long long caption = lines == 0 ? 0 : static_cast<long long>(lines) * QFontMetrics(captionFont(), this).height();
    const QRect inner = face();
    return QSize(std::max(inner.width(), 0),
                 static_cast<int>(std::max<long long>(inner.height() - caption, 0)));
}

void PictureButton::setFaceColor(const QColor& color)
{
    if (faceColor_ == color)
        return;
    faceColor_ = color;
    // A face of its own colour paints every pixel: what lies under the key need not be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent, coversWhole());
    update();
}

namespace {

// The style keys the bevels it caches on the palette's identity, and every widget of a new
// window has palettes of its own: equal palettes share one instance here, so that a window
// opened again draws from the bevels already cached instead of adding new ones.
QPalette sharedPalette(const QPalette& palette)
{
    static std::vector<QPalette> shared;
    for (QPalette p : shared)
        if (p == palette) {
            p.setCurrentColorGroup(palette.currentColorGroup());  // disabled or inactive: its own
            return p;
        }
    if (shared.size() >= 64)  // the windows use a handful; never let it grow without bound
        shared.clear();
    shared.push_back(palette);
    return palette;
}

}  // namespace

void PictureButton::paintEvent(QPaintEvent*)
{
    paintInBands(*this, [this] { paintFace(); });
}

void PictureButton::paintFace()
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.palette = sharedPalette(option.palette);
    option.text.clear();
    option.icon = QIcon();
    if (!faceColor_.isValid()) {
        // The bevel and the focus frame, as the style draws them.
        painter.drawControl(QStyle::CE_PushButton, option);
    } else {
        // The style's bevel in the application's palette, then the colour over all of the face.
        painter.fillRect(rect(), faceColor_);
        QStyleOptionButton bevel = option;
        bevel.palette = QApplication::palette(this);
        painter.drawControl(QStyle::CE_PushButtonBevel, bevel);
        painter.fillRect(rect().adjusted(Bevel - 1, Bevel - 1, 1 - Bevel, 1 - Bevel),
                         isDown() ? faceColor_.darker(115) : faceColor_);
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
            focus.backgroundColor = faceColor_;
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }

    const int shift = isDown() ? 1 : 0;  // the face moves as it is pressed
    const QRect inner = face().translated(shift, shift);
    const bool withPicture = !picture_.isNull();
    painter.setFont(captionFont());
    CaptionBlock caption = layoutCaption(captionLines(), painter.fontMetrics(), inner, withPicture);
    caption.top = captionTop() + shift;
    // Overlong words and lines are cut at the bevel, not drawn over it.
    const QRect clip = rect().adjusted(2, 2, -2, -2);
    painter.setClipRect(clip);
    if (withPicture) {
        const int captionHeight = static_cast<int>(std::min<long long>(caption.height(), inner.height()));
        const QRect room(inner.left(), inner.top(), inner.width(), std::max(inner.height() - captionHeight, 0));
        QSizeF size = picture_.deviceIndependentSize();
        if (size.width() > room.width() || size.height() > room.height())
            size.scale(QSizeF(room.size()), Qt::KeepAspectRatio);
        // On a device pixel, so that a picture drawn for this screen is copied pixel for pixel.
        const qreal ratio = devicePixelRatio();
        const auto onPixel = [ratio](qreal x) { return std::round(x * ratio) / ratio; };
        const QRectF target(QPointF(onPixel(room.left() + (room.width() - size.width()) / 2),
                                    onPixel(room.top() + (room.height() - size.height()) / 2)),
                            size);
        if (!target.isEmpty())
            painter.drawPixmap(target, picture_, QRectF(picture_.rect()));
    }
    if (isEnabled() || !faceColor_.isValid()) {
        drawCaption(painter, *style(), caption, inner.left(), inner.width(), Qt::AlignHCenter, option.palette,
                    isEnabled(), QPalette::ButtonText, clip);
        return;
    }
    // Disabled on a face of its own colour: etched, grey over white, readable on any colour.
    QPalette etched = option.palette;
    for (const auto& [ink, offset] : {std::pair{QColor(Qt::white), 1}, std::pair{QColor(0x80, 0x80, 0x80), 0}}) {
        etched.setColor(QPalette::ButtonText, ink);
        painter.translate(offset, offset);
        drawCaption(painter, *style(), caption, inner.left(), inner.width(), Qt::AlignHCenter, etched, true,
                    QPalette::ButtonText, clip.translated(-offset, -offset));
        painter.translate(-offset, -offset);
    }
}

}  // namespace ui::qt
