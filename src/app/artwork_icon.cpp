// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/artwork_icon.h"

#include <QPainter>
#include <QPen>
#include <QRect>
#include <QRectF>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

namespace artwork {

namespace {

// The logo's colours: the shield's fill, its outline, its eyes and its smile.
const QColor ShieldYellow(255, 231, 153);
const QColor Ink(0, 0, 0);
const QColor EyeBrown(96, 48, 24);
const QColor SmileRed(255, 0, 0);

// The calculator wears them: a yellow body outlined in ink, a brown display, brown digit keys
// and a red column of operator keys.
const QColor& Body = ShieldYellow;
const QColor& Display = EyeBrown;
const QColor& DigitKey = EyeBrown;
const QColor& OperatorKey = SmileRed;

// A calculator laid out on whole pixels: rectangles in pixels, keys by the top-left of the first,
// their size and the step to the next.
struct Layout {
    QRectF body;
    double outline;
    double radius;
    QRectF display;
    double displayRadius;
    QPointF firstKey;
    QSizeF key;
    QSizeF pitch;
    int columns, rows;
    double keyRadius;
};

struct MenuLayout {
    int size;
    Layout layout;
};

// Each menu size drawn by hand: a margin of one pixel or more inside the outline, keys in a
// grid with gaps of body colour, the operator column on the right.
const std::array<MenuLayout, 5> MenuLayouts{{
    {16, {QRectF(2, 0, 12, 16), 1, 2, QRectF(4, 2, 8, 3), 0, {4, 6}, {2, 2}, {3, 3}, 3, 3, 0}},
    {22, {QRectF(2, 0, 18, 22), 1, 3, QRectF(4, 2, 14, 3), 0, {4, 7}, {4, 3}, {5, 5}, 3, 3, 0}},
    {24, {QRectF(2, 0, 20, 24), 1, 3, QRectF(4, 2, 16, 5), 0, {4, 9}, {4, 3}, {6, 5}, 3, 3, 0}},
    {32, {QRectF(4, 0, 24, 32), 1, 3.5, QRectF(7, 3, 18, 6), 0.5, {7, 11}, {3, 3}, {5, 5}, 4, 4, 0}},
    {48, {QRectF(6, 1, 36, 46), 2, 5, QRectF(11, 6, 26, 8), 1, {11, 16}, {5, 5}, {7, 7}, 4, 4, 1}},
}};

// The large layout, in a design square of 256 units: the calculator on the left, leaving the
// lower right to the shield.
constexpr double Design = 256;

// Design units to pixels, rounded to whole pixels so that straight edges stay crisp.
Layout largeLayout(int size)
{
    const double s = size / Design;
    auto px = [s](double v) { return std::round(v * s); };
    auto rect = [&](double x, double y, double w, double h) {
        return QRectF(QPointF(px(x), px(y)), QPointF(px(x + w), px(y + h)));
    };
    return {rect(20, 12, 168, 232),   std::max(1.0, px(8)), 22 * s, rect(44, 36, 120, 52), 6 * s, {px(44), px(104)},
            {px(24), px(24)},         {px(32), px(32)},     4,      4,                     4 * s};
}

QPainterPath roundedRect(const QRectF& rect, double radius)
{
    QPainterPath path;
    if (radius > 0)
        path.addRoundedRect(rect, radius, radius);
    else
        path.addRect(rect);
    return path;
}

void addCalculator(std::vector<IconShape>& shapes, const Layout& l)
{
    // The outline as a rim of its own: a stroke would straddle the pixel grid.
    shapes.push_back({roundedRect(l.body, l.radius), Ink});
    const QRectF inner = l.body.adjusted(l.outline, l.outline, -l.outline, -l.outline);
    shapes.push_back({roundedRect(inner, std::max(0.0, l.radius - l.outline)), Body});
    shapes.push_back({roundedRect(l.display, l.displayRadius), Display});
    for (int row = 0; row < l.rows; ++row)
        for (int column = 0; column < l.columns; ++column) {
            const QPointF corner(l.firstKey.x() + column * l.pitch.width(), l.firstKey.y() + row * l.pitch.height());
            shapes.push_back({roundedRect(QRectF(corner, l.key), l.keyRadius),
                              column == l.columns - 1 ? OperatorKey : DigitKey});
        }
}

// The logo's shield: three arcs of radius r, each centred on the opposite corner, the top one
// on the point at the bottom; (x, y) is the top-left of its r-by-r box.
QPainterPath shield(double x, double y, double r)
{
    const double h = r * (1 - std::sqrt(3.0) / 2);  // the top corners, below the arc's top
    QPainterPath path;
    path.moveTo(x, y + h);
    path.arcTo(QRectF(x - r / 2, y, 2 * r, 2 * r), 120, -60);
    path.arcTo(QRectF(x - r, y + h - r, 2 * r, 2 * r), 0, -60);
    path.arcTo(QRectF(x, y + h - r, 2 * r, 2 * r), 240, -60);
    path.closeSubpath();
    return path;
}

// The logo's face on its shield, with the printed logo's proportions: eyes at 0.4 and 0.6 of the
// width, the smile's ends at 0.3 and 0.7 rising to 0.6 of the height and its middle at 0.73.
void addLogo(std::vector<IconShape>& shapes, double x, double y, double r, double outline)
{
    shapes.push_back({shield(x, y, r), ShieldYellow, Ink, outline});
    const double pen = 0.065 * r;
    for (double eye : {0.4, 0.6}) {
        QPainterPath line;
        line.moveTo(x + eye * r, y + 0.25 * r);
        line.lineTo(x + eye * r, y + 0.46 * r);
        shapes.push_back({line, {}, EyeBrown, pen});
    }
    QPainterPath smile;
    smile.moveTo(x + 0.3 * r, y + 0.6 * r);
    smile.quadTo(x + 0.5 * r, y + 0.86 * r, x + 0.7 * r, y + 0.6 * r);
    shapes.push_back({smile, {}, SmileRed, pen});
}

std::string colour(const QColor& c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red() & 0xff, c.green() & 0xff, c.blue() & 0xff);
    return text;
}

// A path in SVG's path data; a subpath that ends where it began is closed, so that its stroke
// joins there too.
std::string pathData(const QPainterPath& path)
{
    std::ostringstream d;
    d.imbue(std::locale::classic());
    QPointF start;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            d << 'M' << e.x << ' ' << e.y;
            start = e;
            break;
        case QPainterPath::LineToElement:
            d << 'L' << e.x << ' ' << e.y;
            break;
        case QPainterPath::CurveToElement:
            d << 'C' << e.x << ' ' << e.y;
            break;
        case QPainterPath::CurveToDataElement:
            d << ' ' << e.x << ' ' << e.y;
            break;
        }
        const bool last = i + 1 == path.elementCount() || path.elementAt(i + 1).type == QPainterPath::MoveToElement;
        if (last && e.type != QPainterPath::MoveToElement && QPointF(e) == start)
            d << 'Z';
    }
    return d.str();
}

}  // namespace

std::vector<IconShape> iconShapes(int size)
{
    std::vector<IconShape> shapes;
    if (size < 1)
        return shapes;
    for (const MenuLayout& menu : MenuLayouts)
        if (menu.size == size) {
            addCalculator(shapes, menu.layout);
            return shapes;
        }
    const Layout layout = largeLayout(size);
    addCalculator(shapes, layout);
    const double s = size / Design;
    addLogo(shapes, 128 * s, 124 * s, 120 * s, layout.outline);
    return shapes;
}

QImage iconImage(int size)
{
    if (size < 1 || size > 4096)
        return {};
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const IconShape& shape : iconShapes(size)) {
        if (shape.fill.isValid())
            painter.fillPath(shape.path, shape.fill);
        if (shape.penWidth > 0)
            painter.strokePath(shape.path, QPen(shape.pen, shape.penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter.end();
    return image;
}

std::string iconSvg()
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    const int side = static_cast<int>(Design);
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << side << "\" height=\"" << side << "\" viewBox=\"0 0 "
         << side << ' ' << side << "\">\n";
    for (const IconShape& shape : iconShapes(side)) {
        text << "<path fill=\"" << (shape.fill.isValid() ? colour(shape.fill) : "none") << '"';
        if (shape.penWidth > 0)
            text << " stroke=\"" << colour(shape.pen) << "\" stroke-width=\"" << shape.penWidth
                 << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
        text << " d=\"" << pathData(shape.path) << "\"/>\n";
    }
    text << "</svg>\n";
    return text.str();
}

}  // namespace artwork
