// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The scientific calculator's other pictures: the thank-you card behind its angle keys and the
// slide rule under its formula line.
#include "app/artwork_draw.h"

#include <QFontMetricsF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace artwork {

namespace {

// ---- The thank-you card behind the angle keys: 51 x 79.

void calcThanks(QPainter& p)
{
    p.fillRect(QRectF(0, 0, 51, 79), vertical(0, 79, QColor(255, 240, 246), QColor(255, 250, 222)));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(230, 170, 190), 1));
    p.drawRoundedRect(QRectF(2.5, 2.5, 46, 74), 4, 4);
    QPainterPath heart;
    heart.moveTo(25.5, 31);
    heart.cubicTo(12, 22, 11, 11, 18.5, 9.5);
    heart.cubicTo(22, 9, 24.5, 11, 25.5, 14);
    heart.cubicTo(26.5, 11, 29, 9, 32.5, 9.5);
    heart.cubicTo(40, 11, 39, 22, 25.5, 31);
    heart.closeSubpath();
    fillShape(p, heart, vertical(9, 31, QColor(250, 90, 110), QColor(200, 30, 60)), QColor(150, 20, 45), 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QPointF(20, 14.5), 2.2, 1.5);
    const QColor ink(150, 30, 70);
    drawText(p, QRectF(6, 40, 39, 9), QStringLiteral("Thank"), true, ink);
    drawText(p, QRectF(6, 53, 39, 9), QStringLiteral("you!"), true, ink);
    p.setBrush(QColor(240, 180, 60));
    for (double x : {13.0, 25.5, 38.0})
        p.drawEllipse(QPointF(x, 70), 1.6, 1.6);
}

// ---- The slide rule under the formula line. The frame shows a 417 px stretch of the body
// (from its x = 353.4); the slide runs in front of the body's groove (rows 13 to 67) and
// moves; the hairline lies in front of both. The body carries a one-cycle D scale and a
// two-cycle A scale over one stretch; the slide repeats its B, CI and C scales along its whole
// length, so every position the slide takes shows a scale, and at its home place (left at
// -506 px in the frame) its indices meet the body's.

constexpr double ScaleLength = 366;               // one cycle of C and D
constexpr double BodyIndex = 353.4 + 24;          // D's 1, 24 px into the frame
constexpr double SlideIndex = 506 + 24;           // a C index, over D's 1 at home
constexpr double GrooveTop = 13, GrooveBottom = 67;
const QColor ScaleInk(25, 25, 25);
const QColor InvertedInk(185, 25, 25);

struct Scale {
    double index;      // x of a 1
    double length;     // of one cycle, 1 to 10
    double baseline;   // the edge the ticks stand on
    double direction;  // 1: ticks hang down; -1: they rise
    double tick;       // the longest tick
    double digits;     // the numerals' height
    double from, to;   // the stretch covered
    bool inverted = false;
    bool pi = false;
};

// A numeral's outline, at the face's design size. The rules repeat a dozen numerals hundreds
// of times, and each outline taken from the font again costs its hinting again.
struct Numeral {
    QPainterPath path;
    QRectF box;
};

const Numeral& numeral(const QString& text)
{
    static std::map<QString, Numeral> made;
    auto it = made.find(text);
    if (it == made.end()) {
        Numeral n;
        n.path.addText(0, 0, face(false), text);
        n.box = n.path.boundingRect();
        it = made.emplace(text, std::move(n)).first;
    }
    return it->second;
}

// A numeral centred on x, beyond the given y in the direction.
void addLabel(QPainterPath& out, const QString& text, double x, double y, double direction, double height)
{
    static const double capHeight = QFontMetricsF(face(false)).capHeight();
    const Numeral& n = numeral(text);
    const QPainterPath& path = n.path;
    const double scale = height / capHeight;
    const QRectF& box = n.box;
    QTransform t;
    const double top = direction > 0 ? y : y - height;
    t.translate(x, top + height);
    t.scale(scale, scale);
    t.translate(-box.center().x(), 0);
    out.addPath(t.map(path));
}

void drawScale(QPainter& p, const Scale& s, const QColor& ink)
{
    // Filled a numeral's stretch at a time: one outline of a whole rule costs the rasteriser
    // many passes over all its marks. At design size or larger no two stretches' marks touch
    // one pixel (ticks stand MinGap apart, numerals beyond the ticks' ends, pi with the 3s), so
    // each pixel is covered as by one fill; a rule shrunk below that is filled whole.
    const bool apart = p.transform().m11() >= 1 && p.transform().m22() >= 1;
    QPainterPath marks;
    marks.setFillRule(Qt::WindingFill);
    const auto place = [&](int cycle, double value) {
        const double l = std::log10(value);
        return s.index + (cycle + (s.inverted ? -l : l)) * s.length;
    };
    const auto tick = [&](double x, double length, double width) {
        const double y0 = s.baseline, y1 = s.baseline + s.direction * length;
        marks.addRect(QRectF(x - width / 2, std::min(y0, y1), width, std::abs(y1 - y0)));
    };
    const double labelAt = s.baseline + s.direction * (s.tick + 1.2);
    const int first = static_cast<int>(std::floor((s.from - s.index) / s.length)) - 1;
    const int last = static_cast<int>(std::ceil((s.to - s.index) / s.length)) + 1;
    constexpr double MinGap = 3;
    for (int cycle = first; cycle <= last; ++cycle) {
        for (int n = 1; n <= 9; ++n) {
            // The finest steps, in hundredths, that keep ticks apart at the crowded end.
            int step = 50;
            for (int candidate : {1, 2, 5, 10}) {
                const double gap = s.length * std::log10((n + 1.0) / (n + 1.0 - candidate / 100.0));
                if (gap >= MinGap) {
                    step = candidate;
                    break;
                }
            }
            for (int h = n * 100; h < (n + 1) * 100; h += step) {
                const double x = place(cycle, h / 100.0);
                if (x < s.from || x > s.to)
                    continue;
                if (h % 100 == 0) {
                    tick(x, s.tick, 0.9);
                    addLabel(marks, QString::number(n), x, labelAt, s.direction, s.digits);
                } else if (h % 50 == 0) {
                    tick(x, s.tick * 0.72, 0.7);
                } else if (h % 10 == 0) {
                    tick(x, s.tick * 0.55, 0.6);
                } else {
                    tick(x, s.tick * 0.38, 0.55);
                }
            }
            if (n == 3 && s.pi) {
                const double x = place(cycle, std::numbers::pi);
                if (x >= s.from && x <= s.to) {
                    tick(x, s.tick * 0.85, 0.6);
                    addLabel(marks, QStringLiteral("\u03c0"), x, labelAt, s.direction, s.digits * 0.8);
                }
            }
            if (apart && !marks.isEmpty()) {
                p.fillPath(marks, ink);
                marks.clear();
            }
        }
    }
    if (!marks.isEmpty())
        p.fillPath(marks, ink);
}

QLinearGradient ivory(double top, double bottom)
{
    return vertical(top, bottom, QColor(253, 251, 242), QColor(238, 233, 214));
}

void slideBody(QPainter& p)
{
    const double width = 829, height = 78;
    p.fillRect(QRectF(0, 0, width, GrooveTop), ivory(0, GrooveTop));
    p.fillRect(QRectF(0, GrooveBottom, width, height - GrooveBottom), ivory(GrooveBottom, height));
    // The groove shows where the slide has moved out: its floor in the upper stock's shadow.
    p.fillRect(QRectF(0, GrooveTop, width, GrooveBottom - GrooveTop),
               vertical(GrooveTop, GrooveBottom, QColor(58, 54, 48), QColor(112, 106, 96)));
    p.fillRect(QRectF(0, GrooveTop, width, 2.5), QColor(40, 37, 33));
    // Edges
    p.fillRect(QRectF(0, 0, width, 1), QColor(196, 188, 164));
    p.fillRect(QRectF(0, height - 1, width, 1), QColor(170, 162, 140));
    p.fillRect(QRectF(0, GrooveTop - 1, width, 1), QColor(214, 207, 186));
    p.fillRect(QRectF(0, GrooveBottom, width, 1), QColor(250, 248, 240));
    for (double x : {0.0, width - 5})
        p.fillRect(QRectF(x, 0, 5, height), vertical(0, height, QColor(178, 182, 188), QColor(120, 124, 130)));

    const double from = BodyIndex - 0.5, to = BodyIndex + ScaleLength + 0.5;
    drawScale(p, {BodyIndex, ScaleLength / 2, GrooveTop - 0.5, -1, 4.8, 4.4, from, to}, ScaleInk);
    drawScale(p, {BodyIndex, ScaleLength, GrooveBottom + 0.5, 1, 3.8, 4.2, from, to, false, true}, ScaleInk);
    // The scales' names at both ends.
    QPainterPath names;
    for (double x : {BodyIndex - 13, BodyIndex + ScaleLength + 13}) {
        addLabel(names, QStringLiteral("A"), x, 3, 1, 4.6);
        addLabel(names, QStringLiteral("D"), x, 71, 1, 4.6);
    }
    p.fillPath(names, ScaleInk);
}

void slide(QPainter& p)
{
    const double width = 1224, height = 54;
    p.fillRect(QRectF(0, 0, width, height), ivory(0, height));
    p.fillRect(QRectF(0, 0, width, 1), QColor(150, 144, 126));
    p.fillRect(QRectF(0, height - 1, width, 1), QColor(150, 144, 126));
    p.fillRect(QRectF(0, 0, 1, height), QColor(150, 144, 126));
    p.fillRect(QRectF(width - 1, 0, 1, height), QColor(150, 144, 126));
    const double from = 6, to = width - 6;
    drawScale(p, {SlideIndex, ScaleLength / 2, 1, 1, 6, 5, from, to}, ScaleInk);
    const double inverted = 21.5;
    p.fillRect(QRectF(from, inverted - 0.25, to - from, 0.5), InvertedInk);
    drawScale(p, {SlideIndex, ScaleLength, inverted, 1, 5.5, 5, from, to, true}, InvertedInk);
    drawScale(p, {SlideIndex, ScaleLength, height - 1, -1, 6, 5, from, to, false, true}, ScaleInk);
}

void slideLine(QPainter& p)
{
    p.fillRect(QRectF(0, 0, 1, 78), QColor(200, 0, 0));
}

}  // namespace

std::vector<Picture> calcPanelPictures()
{
    return {
        {"pic:calc-thanks", {51, 79}, calcThanks},
        {"pic:calc-slide-body", {829, 78}, slideBody},
        {"pic:calc-slide", {1224, 54}, slide},
        {"pic:calc-slide-line", {1, 78}, slideLine},
    };
}

}  // namespace artwork
