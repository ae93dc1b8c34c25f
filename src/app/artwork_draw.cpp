// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drawing helpers the picture families share.
#include "app/artwork_draw.h"

#include <QFontMetricsF>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>

namespace artwork {

QFont face(bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(100);
    font.setBold(bold);
    return font;
}

void drawRuns(QPainter& p, const QRectF& box, std::initializer_list<Run> runs)
{
    std::vector<QPainterPath> paths;
    double x = 0;
    double cap = 0;
    for (const Run& run : runs) {
        QPainterPath path;
        path.addText(x, 0, run.font, run.text);
        paths.push_back(path);
        const QFontMetricsF metrics(run.font);
        x += metrics.horizontalAdvance(run.text);
        cap = std::max(cap, metrics.capHeight());
    }
    QRectF ink;
    for (const QPainterPath& path : paths)
        ink = ink.united(path.boundingRect());
    if (ink.isEmpty() || cap <= 0)
        return;
    const double scale = std::min(box.width() / ink.width(), box.height() / cap);
    QTransform t;
    t.translate(box.center().x(), box.center().y() + cap * scale / 2);
    t.scale(scale, scale);
    t.translate(-ink.center().x(), 0);
    auto path = paths.begin();
    for (const Run& run : runs)
        p.fillPath(t.map(*path++), run.color);
}

void drawText(QPainter& p, const QRectF& box, const QString& text, bool bold, const QColor& color)
{
    drawRuns(p, box, {{text, face(bold), color}});
}

QPen roundPen(const QColor& color, double width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void fillShape(QPainter& p, const QPainterPath& shape, const QBrush& fill, const QColor& outline, double width)
{
    p.fillPath(shape, fill);
    p.strokePath(shape, roundPen(outline, width));
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

QLinearGradient vertical(double top, double bottom, const QColor& from, const QColor& to)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}

void drawCrane(QPainter& p, const QRectF& box, const CraneColors& c)
{
    p.save();
    p.translate(box.topLeft());
    p.scale(box.width() / 100, box.height() / 80);
    const double line = 0.8;
    fillShape(p, polygon({{64, 55}, {73, 57}, {93, 20}}), c.neck, c.outline, line);          // tail
    fillShape(p, polygon({{31, 57}, {40, 54}, {15, 24}}), c.neck, c.outline, line);          // neck
    fillShape(p, polygon({{15, 24}, {18, 29}, {7, 33}}), c.wingFar, c.outline, line);        // head
    fillShape(p, polygon({{52, 50}, {60, 3}, {70, 55}}), c.wingFar, c.outline, line);        // far wing
    fillShape(p, polygon({{30, 57}, {51, 47}, {73, 57}, {51, 61}}), c.body, c.outline, line);
    fillShape(p, polygon({{30, 57}, {51, 61}, {73, 57}, {51, 67}}), c.belly, c.outline, line);
    fillShape(p, polygon({{38, 54}, {60, 3}, {55, 53}}), c.wingNear, c.outline, line);       // near wing
    p.restore();
}

}  // namespace artwork
