// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/widget_frame.h"

#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QToolTip>
#include <algorithm>
#include <qdrawutil.h>

#include "ui/qt/widget_bands.h"

namespace ui::qt {

namespace {

// The frame the Fusion style draws round a group box, from a picture of its own that it
// decodes at the first frame drawn (the image readers' first start, many times the drawing).
// The picture is 98 x 38 pixels, 6-pixel corners and edges each of one pixel repeated: the
// same pixels from a table, in the same size, so that they are stretched exactly alike.
constexpr int FusionTile = 13;
constexpr QSize FusionPicture(98, 38);
constexpr QRgb FusionBox[FusionTile][FusionTile] = {
    {0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff},
    {0x00ffffff, 0x0d272727, 0x345d5d5d, 0x346c6c6c, 0x32757575, 0x32757575, 0x32757575, 0x32757575, 0x32757575, 0x32757575, 0x346c6c6c, 0x37666666, 0x0c151515},
    {0x00ffffff, 0x39626262, 0x1f5a5a5a, 0x0a000000, 0x08000000, 0x07000000, 0x07000000, 0x07000000, 0x07000000, 0x08000000, 0x0a000000, 0x1e5e5e5e, 0x355b5b5b},
    {0x00ffffff, 0x346c6c6c, 0x09000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x09000000, 0x346c6c6c},
    {0x00ffffff, 0x32757575, 0x08000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x08000000, 0x32757575},
    {0x00ffffff, 0x32757575, 0x07000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x07000000, 0x32757575},
    {0x00ffffff, 0x32757575, 0x07000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x07000000, 0x32757575},
    {0x00ffffff, 0x32757575, 0x07000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x07000000, 0x32757575},
    {0x00ffffff, 0x32757575, 0x07000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x07000000, 0x32757575},
    {0x00ffffff, 0x32757575, 0x08000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x08000000, 0x32757575},
    {0x00ffffff, 0x346c6c6c, 0x09000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x09000000, 0x346c6c6c},
    {0x00ffffff, 0x355b5b5b, 0x1e5e5e5e, 0x0a000000, 0x08000000, 0x07000000, 0x07000000, 0x07000000, 0x07000000, 0x08000000, 0x0a000000, 0x1f5a5a5a, 0x39626262},
    {0x00ffffff, 0x0c151515, 0x37666666, 0x346c6c6c, 0x32757575, 0x32757575, 0x32757575, 0x32757575, 0x32757575, 0x32757575, 0x346c6c6c, 0x345d5d5d, 0x0d272727},
};
constexpr int FusionCorner = 6;
constexpr int FusionTopMargin = 3;  // the style's own space above the frame

QPixmap fusionBox()
{
    static const QString key = QStringLiteral("vantorel-fusion-group-box");
    QPixmap box;
    if (QPixmapCache::find(key, &box))
        return box;
    QImage picture(FusionPicture, QImage::Format_ARGB32);
    const auto inTile = [](int at, int length) {
        return at <= FusionCorner ? at : at >= length - FusionCorner ? at - length + FusionTile : FusionCorner;
    };
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, FusionBox[inTile(y, picture.height())][inTile(x, picture.width())]);
    box = QPixmap::fromImage(picture);
    QPixmapCache::insert(key, box);
    return box;
}

bool isFusion(const QStyle& style)
{
    return style.name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

}  // namespace

FrameWidget::FrameWidget(QWidget* parent) : QGroupBox(parent)
{
    setAutoFillBackground(true);
}

void FrameWidget::setBordered(bool bordered)
{
    if (bordered_ == bordered)
        return;
    bordered_ = bordered;
    // An undrawn caption must not keep its mnemonic either.
    setTitle(bordered_ ? caption_ : QString());
    update();
}

void FrameWidget::setCaption(const QString& caption)
{
    caption_ = caption;
    setTitle(bordered_ ? caption_ : QString());
}

FrameWidget::~FrameWidget()
{
    // Its children outlive this part of it.
    for (const Staged& s : staged_)
        disconnect(s.picture, nullptr, this, nullptr);
}

void FrameWidget::stage(ImageWidget* picture)
{
    picture->stage_ = this;
    picture->hide();
    staged_.push_back({picture, QRect()});
    // It fills what its pictures leave bare itself, and hears the mouse for them.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    connect(picture, &QObject::destroyed, this, [this](QObject* gone) {
        auto it = std::find_if(staged_.begin(), staged_.end(), [gone](const Staged& s) { return s.picture == gone; });
        if (it == staged_.end())
            return;
        update(it->drawn);
        staged_.erase(it);
    });
}

void FrameWidget::restage(ImageWidget* picture)
{
    for (Staged& s : staged_)
        if (s.picture == picture) {
            const QRect now = picture->shownOnStage_ ? picture->geometry() : QRect();
            if (!shift(s, now)) {
                unpainted_ += s.drawn;
                unpainted_ += now;
            }
            s.drawn = now;
        }
}

bool FrameWidget::shift(const Staged& s, const QRect& now)
{
    // An opaque picture that only moved: its pixels are copied to their new place where they
    // are kept (on the display server, where it keeps them), and only what it leaves and the
    // pictures over it are painted and sent: a strip as wide as the step, for the slide across
    // the whole cover.
    if (!isVisible() || s.drawn.isEmpty() || now.size() != s.drawn.size() || now == s.drawn ||
        s.picture->opaqueRect() != s.picture->rect())
        return false;
    const QPoint by = now.topLeft() - s.drawn.topLeft();
    const QRect area = (s.drawn | now) & rect();
    const QRect to = area & area.translated(by);
    const QRect from = to.translated(-by);
    if (to.isEmpty() || !s.drawn.contains(from) || !now.contains(to) || unpainted_.intersects(from))
        return false;
    // A copy costs the program a second pass of its event loop (Qt posts an update for what it
    // leaves): worth it only where it spares more painting than it leaves. The hairline,
    // narrower than its step, is painted where it was and where it is.
    const auto pixels = [](const QRect& r) { return qint64(r.width()) * r.height(); };
    if (2 * pixels(to) <= pixels(area))
        return false;
    scroll(by.x(), by.y(), area);
    unpainted_ += QRegion(area) - to;
    // The pictures over it, in the stacking order of the frame's children: their pixels moved too.
    bool over = false;
    for (QObject* child : children()) {
        if (child == s.picture) {
            over = true;
            continue;
        }
        auto other = std::find_if(staged_.begin(), staged_.end(), [child](const Staged& o) { return o.picture == child; });
        if (!over || other == staged_.end())
            continue;
        unpainted_ += other->drawn & area;
        unpainted_ += (other->drawn & from).translated(by);
    }
    return true;
}

void FrameWidget::paintStaged()
{
    const QRegion region = unpainted_.intersected(rect());
    unpainted_ = QRegion();
    if (!region.isEmpty())
        repaint(region);
}

ImageWidget* FrameWidget::shownHere(QObject* child) const
{
    auto* picture = dynamic_cast<ImageWidget*>(child);
    return picture && picture->stage_ == this && picture->shownOnStage_ ? picture : nullptr;
}

ImageWidget* FrameWidget::pictureAt(QPoint at) const
{
    const QObjectList& below = children();
    for (auto it = below.rbegin(); it != below.rend(); ++it)
        if (ImageWidget* picture = shownHere(*it); picture && picture->geometry().contains(at))
            return picture;
    return nullptr;
}

ImageWidget* FrameWidget::pictureFor(const QMouseEvent& event)
{
    const QEvent::Type type = event.type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (press && (event.buttons() & ~event.button()) == Qt::NoButton) {
        holding_ = true;  // the first button down
        held_ = pictureAt(event.position().toPoint());
    } else if (!press && type != QEvent::MouseButtonRelease && event.buttons() == Qt::NoButton) {
        holding_ = false;  // its release went elsewhere
    }
    ImageWidget* to = holding_ ? held_.data() : pictureAt(event.position().toPoint());
    if (type == QEvent::MouseButtonRelease && event.buttons() == Qt::NoButton)
        holding_ = false;
    return to;
}

bool FrameWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && !staged_.empty()) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (ImageWidget* picture = pictureAt(help->pos()); picture && !picture->toolTip().isEmpty()) {
            QToolTip::showText(help->globalPos(), picture->toolTip(), this, picture->geometry());
            return true;
        }
    }
    return QGroupBox::event(event);
}

void FrameWidget::paintEvent(QPaintEvent* event)
{
    unpainted_ -= event->region();
    if (staged_.empty()) {
        // Borderless: the filled background is all there is.
        if (bordered_)
            paintBox(event);
        return;
    }
    // The back colour where no opaque picture lies, as the filled background would be; a
    // border over it.
    QRegion bare = event->region();
    if (!bordered_)
        for (const Staged& s : staged_)
            if (s.picture->shownOnStage_)
                bare -= s.picture->opaqueRect().translated(s.picture->pos());
    QPainter painter(this);
    for (const QRect& r : bare)
        painter.fillRect(r, palette().brush(backgroundRole()));
    if (bordered_) {
        painter.end();
        paintBox(event);
        painter.begin(this);
    }
    for (QObject* child : children()) {
        ImageWidget* picture = shownHere(child);
        if (!picture)
            continue;
        const QRect part = event->rect().intersected(picture->geometry());
        if (part.isEmpty())
            continue;
        painter.save();
        painter.translate(picture->pos());
        picture->drawPicture(painter, part.translated(-picture->pos()));
        painter.restore();
    }
}

void FrameWidget::paintBox(QPaintEvent* event)
{
    if (!isFusion(*style())) {
        QGroupBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    int titleBottom = height();
    if (option.subControls & QStyle::SC_GroupBoxFrame) {
        // Where the style would put its frame, and as it would below a title.
        const QRect frame = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
        const int top = !isCheckable() && title().isEmpty()
                            ? FusionTopMargin
                            : std::max(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight), option.fontMetrics.height()) +
                                  FusionTopMargin;
        // In bands of rows few enough that Qt fills them on this thread (as paintInBands does).
        const QRect bounds = event->region().boundingRect();
        const int bands = (bounds.height() + BandRows - 1) / BandRows;
        for (int band = 0; band < bands; ++band) {
            painter.setClipRect(QRect(bounds.left(), bounds.top() + band * BandRows, bounds.width(), BandRows));
            qDrawBorderPixmap(&painter, frame.adjusted(0, top, 0, 0),
                              QMargins(FusionCorner, FusionCorner, FusionCorner, FusionCorner), fusionBox());
        }
        painter.setClipping(false);
        option.subControls &= ~QStyle::SC_GroupBoxFrame;
        titleBottom = frame.top() + top;
    }
    // The caption and its check box lie above the frame: a paint below it leaves them be (the
    // caption's layout is most of a frame's drawing).
    if (event->region().intersects(QRect(0, 0, width(), titleBottom)))
        painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

}  // namespace ui::qt
