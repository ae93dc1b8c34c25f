// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The launcher's slideshow: k from 0 to 10 in six notations, rows from top to bottom, in a
// 45 x 72 design.
#include "app/artwork_draw.h"

#include <QPainterPathStroker>
#include <algorithm>
#include <array>

namespace artwork {

namespace {

const QColor Ink(60, 60, 60);

// One hand, palm towards the viewer, in a 20 x 18 box. Fingers rise in the order index, middle,
// ring, little, thumb, so k fingers are the first k of that order.
void drawHand(QPainter& p, const QRectF& box, int raised, bool thumbRight)
{
    p.save();
    p.translate(box.topLeft());
    p.scale(box.width() / 20, box.height() / 18);
    if (thumbRight) {
        p.translate(20, 0);
        p.scale(-1, 1);
    }
    const QColor skin(248, 206, 166), outline(150, 95, 60);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(5, 9.5, 10.5, 8), 2.6, 2.6);
    QPainterPathStroker finger;
    finger.setWidth(2.3);
    finger.setCapStyle(Qt::RoundCap);
    const std::array<double, 4> x{6.6, 9.1, 11.6, 14.0};    // index .. little
    const std::array<double, 4> top{2.6, 1.4, 2.4, 4.2};
    for (size_t i = 0; i < x.size(); ++i) {
        QPainterPath line;
        line.moveTo(x[i], 11);
        line.lineTo(x[i], static_cast<int>(i) < raised ? top[i] : 8.8);
        hand = hand.united(finger.createStroke(line));
    }
    const bool thumbUp = raised >= 5;
    if (thumbUp) {
        QPainterPath line;
        line.moveTo(6, 14.5);
        line.lineTo(1.6, 8.4);
        hand = hand.united(finger.createStroke(line));
    }
    fillShape(p, hand, skin, outline, 0.6);
    if (!thumbUp) {
        // The folded thumb lies across the palm.
        QPainterPath line;
        line.moveTo(6, 15.3);
        line.lineTo(10.4, 12.6);
        fillShape(p, finger.createStroke(line), skin, outline, 0.6);
    }
    p.restore();
}

void drawFingers(QPainter& p, int k)
{
    if (k <= 5) {
        drawHand(p, QRectF(12.5, 1, 20, 18), k, false);
        return;
    }
    // Two hands, thumbs inwards: the left one shows five, the right one the rest.
    drawHand(p, QRectF(1.5, 1, 20, 18), 5, true);
    drawHand(p, QRectF(23.5, 1, 20, 18), k - 5, false);
}

// Zero has no Roman numeral; it is written N, for nulla.
QString roman(int k)
{
    static const std::array<const char*, 11> numerals{"N", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
    return QString::fromLatin1(numerals[static_cast<size_t>(k)]);
}

// Tally strokes: four upright strokes and a fifth crossing them make a group of five.
void drawTally(QPainter& p, int k)
{
    const double step = 2.5, groupWidth = 3 * step, gap = 6;
    const int groups = (k + 4) / 5;
    const double width = groups * groupWidth + std::max(0, groups - 1) * gap;
    const double left = 22.5 - width / 2;
    const double top = 32, bottom = 40;
    p.setPen(roundPen(Ink, 1.1));
    for (int i = 0; i < k; ++i) {
        const int group = i / 5, inGroup = i % 5;
        const double x0 = left + group * (groupWidth + gap);
        if (inGroup < 4) {
            const double x = x0 + inGroup * step;
            p.drawLine(QPointF(x, top), QPointF(x, bottom));
        } else {
            p.setPen(roundPen(QColor(190, 40, 40), 1.1));
            p.drawLine(QPointF(x0 - 1.5, bottom - 1), QPointF(x0 + groupWidth + 1.5, top + 1));
            p.setPen(roundPen(Ink, 1.1));
        }
    }
}

// Counting rods: units in the upright form (1-5 upright rods; 6-9 a lying rod worth five above
// 1-4 upright ones), tens in the lying form, and an empty place drawn as a small circle.
void drawRods(QPainter& p, int k)
{
    const QColor bamboo(175, 115, 40);
    const double top = 43, bottom = 51, mid = 47, step = 2.4;
    p.setPen(roundPen(bamboo, 1.3));
    p.setBrush(Qt::NoBrush);
    const auto circle = [&](double x) { p.drawEllipse(QPointF(x, mid), 2.6, 2.6); };
    if (k == 0) {
        circle(22.5);
        return;
    }
    if (k == 10) {
        p.drawLine(QPointF(13, mid), QPointF(21, mid));
        circle(28.5);
        return;
    }
    const int upright = k > 5 ? k - 5 : k;
    const double width = (upright - 1) * step;
    const double left = 22.5 - width / 2;
    const double rodTop = k > 5 ? top + 2.5 : top;
    for (int i = 0; i < upright; ++i)
        p.drawLine(QPointF(left + i * step, rodTop), QPointF(left + i * step, bottom));
    if (k > 5)
        p.drawLine(QPointF(left - 2.5, top), QPointF(left + width + 2.5, top));
}

QString binary(int k)
{
    return QString::number(k, 2);
}

// One abacus rod lying across: the beam splits it into an upper deck (left) with two beads worth
// five each and a lower deck (right) with four beads worth one each. A bead counts when it is
// moved against the beam and coloured; k = 5 * (k / 5) + k % 5, so ten is both fives moved.
void drawAbacusRod(QPainter& p, int k)
{
    const QColor wood(130, 75, 35), idle(222, 214, 196);
    const double y0 = 62.5, y1 = 70.5, mid = (y0 + y1) / 2, beam = 17;
    const double w = 4.2, h = 6.4;
    p.setPen(roundPen(QColor(120, 120, 120), 0.7));
    p.drawLine(QPointF(2, mid), QPointF(43, mid));
    const auto bead = [&](double left, const QColor& color) {
        p.setPen(roundPen(color.darker(170), 0.4));
        p.setBrush(color);
        p.drawEllipse(QRectF(left, mid - h / 2, w, h));
    };
    const int fives = k / 5, ones = k % 5;
    const double upperLeft = 2.4, upperRight = beam - 0.9;
    for (int i = 0; i < 2; ++i) {
        const bool moved = i >= 2 - fives;
        const double left = moved ? upperRight - (2 - i) * w : upperLeft + i * w;
        bead(left, moved ? QColor(215, 60, 45) : idle);
    }
    const double lowerLeft = beam + 0.9, lowerRight = 42.6;
    for (int i = 0; i < 4; ++i) {
        const bool moved = i < ones;
        const double left = moved ? lowerLeft + i * w : lowerRight - (4 - i) * w;
        bead(left, moved ? QColor(45, 110, 200) : idle);
    }
    p.setPen(roundPen(wood, 1.5));
    p.drawLine(QPointF(1.3, y0), QPointF(1.3, y1));
    p.drawLine(QPointF(43.7, y0), QPointF(43.7, y1));
    p.drawLine(QPointF(beam, y0), QPointF(beam, y1));
}

void count(QPainter& p, int k)
{
    p.fillRect(QRectF(0, 0, 45, 72), QColor(255, 252, 238));
    p.setPen(QPen(QColor(222, 212, 182), 0.5));
    for (double y : {19.5, 30.5, 41.5, 52.5, 61.5})
        p.drawLine(QPointF(2, y), QPointF(43, y));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 188, 150), 0.8));
    p.drawRect(QRectF(0.4, 0.4, 44.2, 71.2));
    drawFingers(p, k);
    drawText(p, QRectF(3, 21, 39, 8.5), roman(k), true, QColor(140, 30, 30));
    drawTally(p, k);
    drawRods(p, k);
    drawText(p, QRectF(5, 54, 35, 6.5), binary(k), true, QColor(20, 70, 140));
    drawAbacusRod(p, k);
}

}  // namespace

std::vector<Picture> countingPictures()
{
    std::vector<Picture> list;
    for (int k = 0; k <= 10; ++k)
        list.push_back({"pic:count-" + std::to_string(k), {45, 72}, [k](QPainter& p) { count(p, k); }});
    return list;
}

}  // namespace artwork
