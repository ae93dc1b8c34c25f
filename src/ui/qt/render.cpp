// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/render.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPaintDevice>
#include <QPaintEngine>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "ui/qt/metrics.h"

namespace ui::qt {

Qt::PenStyle penStyle(int drawStyle, int width)
{
    Qt::PenStyle s = Qt::SolidLine;
    switch (drawStyle) {
    case 1: s = Qt::DashLine; break;
    case 2: s = Qt::DotLine; break;
    case 3: s = Qt::DashDotLine; break;
    case 4: s = Qt::DashDotDotLine; break;
    case 5: return Qt::NoPen;
    default: break;
    }
    return width > 1 ? Qt::SolidLine : s;
}

namespace {

// Beyond this many device pixels nothing can be meaningfully drawn, and Qt's rasteriser
// works in fixed point, so such figures are left out rather than handed on.
constexpr double FarAway = 1e7;

QColor toQColor(ui::Color c) { return QColor(ui::red(c), ui::green(c), ui::blue(c)); }

QPen pen(ui::Color color, int width, int style)
{
    const int w = std::clamp(width, 1, 32767);
    return QPen(toQColor(color), w, penStyle(style, w), Qt::RoundCap, Qt::RoundJoin);
}

bool finite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The part of the surface worth drawing on, in the painter's coordinates, with a margin for
// wide pens.
QRectF visibleArea(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    if (device == nullptr)
        return {};
    QRectF area(0, 0, device->width(), device->height());
    // The combined transform ends in the screen's pixel ratio, in device pixels; a widget's
    // size is in logical ones (an image's in its own pixels, which only widens the area).
    const double ratio = std::max(device->devicePixelRatio(), 1.0);
    const QTransform t = painter.combinedTransform() * QTransform::fromScale(1 / ratio, 1 / ratio);
    if (!t.isIdentity()) {
        bool invertible = false;
        const QTransform inverse = t.inverted(&invertible);
        area = invertible ? inverse.mapRect(area) : QRectF();
    }
    return area.adjusted(-64, -64, 64, 64);
}

// Liang-Barsky: the part of the segment inside the area; false when none is.
bool clip(const QRectF& area, QPointF& a, QPointF& b)
{
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x() - area.left(), area.right() - a.x(), a.y() - area.top(), area.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return false;
    }
    const QPointF start = a;
    a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    return true;
}

void drawSegment(QPainter& painter, const QRectF& area, QPointF a, QPointF b)
{
    if (clip(area, a, b))
        painter.drawLine(a, b);
}

// The raster engine draws a run of points or lines under one pen exactly as it draws each
// alone; other engines (paper, a recorded picture) may join a run into one path, so there
// each is handed over alone.
bool drawsRunsAsEach(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    return engine != nullptr && engine->type() == QPaintEngine::Raster;
}

// In runs Qt's int counts can hold.
constexpr size_t Run = 1 << 16;

// Lines of one solid pen that join end to end, drawn as polylines where the drawing is kept
// as shapes (paper, a picture written out as SVG): a curve is one shape there, not one per
// line. The pen is solid, so a join paints what the two ends' round caps painted; a dashed
// pen's pattern would run on across the join instead of starting again, so dashed lines are
// drawn one by one. A graph may draw a curve both ways from one point, or two curves of one
// pen by turns, so a line may go on from either end of a few runs of the pen kept open at
// once: of one opaque colour, the order they are drawn in changes nothing.
// In pixels (the window, a PNG) each line is drawn as before: a one-pixel polyline leaves out
// a pixel at some joins that the lines drawn one by one paint.
class Polylines {
public:
    explicit Polylines(QPainter& painter) : painter_(painter), pixels_(drawsRunsAsEach(painter)) {}

    static bool joins(int width, int style) { return penStyle(style, std::clamp(width, 1, 32767)) == Qt::SolidLine; }

    // A line already clipped to the area, of a solid pen.
    void add(ui::Color color, int width, QPointF a, QPointF b)
    {
        width = std::clamp(width, 1, 32767);
        if (color != color_ || width != width_) {
            flush();
            color_ = color;
            width_ = width;
        }
        if (pixels_) {
            singles_.emplace_back(a, b);
            if (singles_.size() == Run)
                drawSingles();
            return;
        }
        for (auto strand = strands_.rbegin(); strand != strands_.rend(); ++strand) {
            const bool atEnd = strand->end() == a;
            if (!atEnd && strand->start() != a)
                continue;
            if (b != a) {
                // A line of no length, drawn as a point, grows into this one.
                if (strand->size() == 2 && strand->start() == strand->end())
                    strand->after.back() = b;
                else
                    (atEnd ? strand->after : strand->before).push_back(b);
            }
            if (strand->size() >= Run)
                close(std::next(strand).base());
            return;
        }
        if (strands_.size() == Open)
            close(strands_.begin());
        strands_.push_back({{}, {a, b}});
    }

    // Draws what is open, before anything else is drawn over it.
    void flush()
    {
        while (!strands_.empty())
            close(strands_.begin());
        drawSingles();
    }

private:
    // Few strands open keeps the search for a join short.
    static constexpr size_t Open = 8;

    // The points a strand grew by from its first line's start (nearest first), then from there on.
    struct Strand {
        std::vector<QPointF> before, after;
        QPointF start() const { return before.empty() ? after.front() : before.back(); }
        QPointF end() const { return after.back(); }
        size_t size() const { return before.size() + after.size(); }
    };

    void close(std::vector<Strand>::iterator strand)
    {
        setPen();
        // A single line as it always was drawn, a point where it has no length.
        if (strand->size() == 2) {
            singles_.emplace_back(strand->start(), strand->end());
            drawSingles();
        } else {
            std::vector<QPointF> points(strand->before.rbegin(), strand->before.rend());
            points.insert(points.end(), strand->after.begin(), strand->after.end());
            painter_.drawPolyline(points.data(), static_cast<int>(points.size()));
        }
        strands_.erase(strand);
    }
    void drawSingles()
    {
        if (singles_.empty())
            return;
        setPen();
        painter_.drawLines(singles_.data(), static_cast<int>(singles_.size()));
        singles_.clear();
    }
    void setPen() { painter_.setPen(pen(color_, width_, 0)); }

    QPainter& painter_;
    const bool pixels_;
    ui::Color color_ = 0;
    int width_ = 0;
    std::vector<Strand> strands_;
    std::vector<QLineF> singles_;
};

void drawLine(QPainter& painter, const QRectF& area, const ui::LineOp& op, double scale, Polylines& polylines)
{
    if (!finite({op.x1, op.y1, op.x2, op.y2}))
        return;
    QPointF a(op.x1 * scale, op.y1 * scale), b(op.x2 * scale, op.y2 * scale);
    if (!op.box && Polylines::joins(op.width, op.style)) {
        if (clip(area, a, b))
            polylines.add(op.color, op.width, a, b);
        return;
    }
    polylines.flush();
    painter.setPen(pen(op.color, op.width, op.style));
    if (!op.box) {
        drawSegment(painter, area, a, b);
        return;
    }
    const QRectF box = QRectF(a, b).normalized();
    if (op.filled) {
        const QRectF inside = box.intersected(area);
        if (!inside.isEmpty())
            painter.fillRect(inside, toQColor(op.color));
    }
    drawSegment(painter, area, box.topLeft(), box.topRight());
    drawSegment(painter, area, box.topRight(), box.bottomRight());
    drawSegment(painter, area, box.bottomRight(), box.bottomLeft());
    drawSegment(painter, area, box.bottomLeft(), box.topLeft());
}

// Arc angles in radians, counter-clockwise from three o'clock; a negative one also draws
// the radius to that end.
void drawCircle(QPainter& painter, const QRectF& area, const ui::CircleOp& op, double scale)
{
    const double start = op.start.value_or(0.0);
    const double end = op.end.value_or(2 * std::numbers::pi);
    if (!finite({op.x, op.y, op.radius, op.aspect, start, end}))
        return;
    const double r = std::abs(op.radius) * scale;
    const double aspect = std::abs(op.aspect);
    // The radius is the longer of the two axes.
    const double rx = aspect > 1 ? r / aspect : r;
    const double ry = aspect > 1 ? r : r * aspect;
    const QPointF centre(op.x * scale, op.y * scale);
    const QRectF bounds(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    if (!finite({rx, ry}) || std::max(rx, ry) > FarAway || std::abs(centre.x()) > FarAway ||
        std::abs(centre.y()) > FarAway || !bounds.intersects(area))
        return;
    painter.setPen(pen(op.color, op.width, op.style));
    painter.setBrush(Qt::NoBrush);
    if (!op.start && !op.end) {
        painter.drawEllipse(bounds);
        return;
    }
    const double fullTurn = 2 * std::numbers::pi;
    const double from = std::fmod(std::abs(start), fullTurn);
    const double to = std::fmod(std::abs(end), fullTurn);
    double span = to - from;
    if (span <= 0)
        span += fullTurn;
    const double degrees = 180 / std::numbers::pi;
    QPainterPath path;
    if (start < 0) {
        path.moveTo(centre);
        path.arcTo(bounds, from * degrees, 0);
    } else {
        path.arcMoveTo(bounds, from * degrees);
    }
    path.arcTo(bounds, from * degrees, span * degrees);
    if (end < 0)
        path.lineTo(centre);
    painter.drawPath(path);
}

void drawPoint(QPainter& painter, const QRectF& area, const ui::PointOp& op, double scale)
{
    if (!finite({op.x, op.y}))
        return;
    const QPointF at(op.x * scale, op.y * scale);
    if (!area.contains(at))
        return;
    painter.setPen(pen(op.color, op.width, 0));
    painter.drawPoint(at);
}

// The area's bounds for many points in a row, as QRectF::contains tests each.
struct Bounds {
    double left, right, top, bottom;
    bool empty;
    explicit Bounds(const QRectF& r)
        : left(std::min(r.left(), r.right())), right(std::max(r.left(), r.right())),
          top(std::min(r.top(), r.bottom())), bottom(std::max(r.top(), r.bottom())),
          empty(left == right || top == bottom)
    {
    }
    bool contains(const QPointF& p) const
    {
        return !empty && p.x() >= left && p.x() <= right && p.y() >= top && p.y() <= bottom;
    }
};

// Many points or lines under one pen: the pen set once, each drawn as its own operation
// would draw it.
void drawPoints(QPainter& painter, const QRectF& area, const ui::PointsOp& op, double scale)
{
    const Bounds bounds(area);
    const bool runs = drawsRunsAsEach(painter);
    std::vector<QPointF> run;
    auto flush = [&] {
        if (!run.empty())
            painter.drawPoints(run.data(), static_cast<int>(run.size()));
        run.clear();
    };
    bool penSet = false;
    for (const ui::Point& p : op.points) {
        if (!finite({p.x, p.y}))
            continue;
        const QPointF at(p.x * scale, p.y * scale);
        if (!bounds.contains(at))
            continue;
        if (!penSet) {
            painter.setPen(pen(op.color, op.width, 0));
            penSet = true;
        }
        if (!runs) {
            painter.drawPoint(at);
            continue;
        }
        run.push_back(at);
        if (run.size() == Run)
            flush();
    }
    flush();
}

void drawLines(QPainter& painter, const QRectF& area, const ui::LinesOp& op, double scale, Polylines& polylines)
{
    if (Polylines::joins(op.width, op.style)) {
        for (size_t i = 0; i + 1 < op.ends.size(); i += 2) {
            const ui::Point &from = op.ends[i], &to = op.ends[i + 1];
            if (!finite({from.x, from.y, to.x, to.y}))
                continue;
            QPointF a(from.x * scale, from.y * scale), b(to.x * scale, to.y * scale);
            if (clip(area, a, b))
                polylines.add(op.color, op.width, a, b);
        }
        return;
    }
    polylines.flush();
    const bool runs = drawsRunsAsEach(painter);
    std::vector<QLineF> run;
    auto flush = [&] {
        if (!run.empty())
            painter.drawLines(run.data(), static_cast<int>(run.size()));
        run.clear();
    };
    bool penSet = false;
    for (size_t i = 0; i + 1 < op.ends.size(); i += 2) {
        const ui::Point &from = op.ends[i], &to = op.ends[i + 1];
        if (!finite({from.x, from.y, to.x, to.y}))
            continue;
        if (!penSet) {
            painter.setPen(pen(op.color, op.width, op.style));
            penSet = true;
        }
        QPointF a(from.x * scale, from.y * scale), b(to.x * scale, to.y * scale);
        if (!clip(area, a, b))
            continue;
        if (!runs) {
            painter.drawLine(a, b);
            continue;
        }
        run.emplace_back(a, b);
        if (run.size() == Run)
            flush();
    }
    flush();
}

// The type of one model font as drawn on this painter: made once per page, not per text.
struct Type {
    ui::Font font;
    QFont qfont;
    double ascent = 0, height = 0;
    bool drawable = false;
};

const Type& typeFor(std::vector<Type>& types, QPainter& painter, const ui::Font& font, double scale)
{
    for (const Type& t : types)
        if (t.font == font)
            return t;
    Type t{font, toQFont(font)};
    // Text scales with the drawing: a point is 20 twips, whatever the device's resolution.
    const QPaintDevice* device = painter.device();
    const double dpi = device != nullptr && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
    const double points = t.qfont.pointSizeF() * 20 * scale * 72 / dpi;
    if (points > 0 && points <= FarAway) {
        t.qfont.setPointSizeF(points);
        const QFontMetricsF metrics(t.qfont, painter.device());
        t.ascent = metrics.ascent();
        t.height = metrics.height();
        t.drawable = true;
    }
    types.push_back(std::move(t));
    return types.back();
}

void drawText(QPainter& painter, const QRectF& area, const ui::TextOp& op, double scale, std::vector<Type>& types)
{
    if (op.text.empty() || !finite({op.x, op.y}))
        return;
    const QPointF topLeft(op.x * scale, op.y * scale);
    if (std::abs(topLeft.x()) > FarAway || std::abs(topLeft.y()) > FarAway)
        return;
    const Type& type = typeFor(types, painter, op.font, scale);
    if (!type.drawable)
        return;
    if (topLeft.y() > area.bottom() || topLeft.y() + type.height < area.top())
        return;
    if (painter.font() != type.qfont)
        painter.setFont(type.qfont);
    painter.setPen(toQColor(op.color));
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + type.ascent), QString::fromStdString(op.text));
}

}  // namespace

void render(QPainter& painter, const ui::Page& page, double devicePixelsPerTwip)
{
    if (!painter.isActive() || !std::isfinite(devicePixelsPerTwip) || devicePixelsPerTwip <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRectF area = visibleArea(painter);
    std::vector<Type> types;
    Polylines polylines(painter);
    for (const ui::DrawOp& op : page) {
        if (const auto* line = std::get_if<ui::LineOp>(&op)) {
            drawLine(painter, area, *line, devicePixelsPerTwip, polylines);
            continue;
        }
        if (const auto* lines = std::get_if<ui::LinesOp>(&op)) {
            drawLines(painter, area, *lines, devicePixelsPerTwip, polylines);
            continue;
        }
        polylines.flush();
        if (const auto* circle = std::get_if<ui::CircleOp>(&op))
            drawCircle(painter, area, *circle, devicePixelsPerTwip);
        else if (const auto* point = std::get_if<ui::PointOp>(&op))
            drawPoint(painter, area, *point, devicePixelsPerTwip);
        else if (const auto* text = std::get_if<ui::TextOp>(&op))
            drawText(painter, area, *text, devicePixelsPerTwip, types);
        else if (const auto* points = std::get_if<ui::PointsOp>(&op))
            drawPoints(painter, area, *points, devicePixelsPerTwip);
    }
    polylines.flush();
    painter.restore();
}

}  // namespace ui::qt
