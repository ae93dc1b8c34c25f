// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The About box's pictures: its background, the photo and the Thanks button.
#include "app/artwork_draw.h"

#include <QRadialGradient>

namespace artwork {

namespace {

void aboutBackground(QPainter& p)
{
    p.fillRect(QRectF(0, 0, 385, 190), vertical(0, 190, QColor(232, 255, 255), QColor(204, 255, 255)));
    // Pale, so the labels over it stay legible.
    drawCrane(p, QRectF(245, 12, 135, 108),
              {QColor(255, 236, 242), QColor(246, 222, 232), QColor(250, 230, 238), QColor(240, 214, 226),
               QColor(244, 220, 230), QColor(228, 200, 214)});
}

void aboutPhoto(QPainter& p)
{
    // Wall and window
    p.fillRect(QRectF(0, 0, 128, 99), vertical(0, 60, QColor(252, 242, 222), QColor(238, 222, 196)));
    const QRectF window(8, 7, 46, 34);
    p.fillRect(window, vertical(7, 41, QColor(140, 195, 240), QColor(215, 236, 250)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 90));
    p.drawEllipse(QPointF(44, 15), 4.5, 4.5);
    p.save();
    p.setClipRect(window);
    QPainterPath hills;
    hills.moveTo(8, 41);
    hills.cubicTo(18, 27, 30, 33, 38, 31);
    hills.cubicTo(46, 29, 52, 33, 54, 33);
    hills.lineTo(54, 41);
    p.fillPath(hills, QColor(120, 185, 110));
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255), 2.4));
    p.drawRect(window);
    p.setPen(QPen(QColor(255, 255, 255), 1.4));
    p.drawLine(QPointF(31, 7), QPointF(31, 41));
    p.drawLine(QPointF(8, 24), QPointF(54, 24));

    // Desk
    p.fillRect(QRectF(0, 58, 128, 33), vertical(58, 91, QColor(196, 140, 88), QColor(160, 104, 60)));
    p.fillRect(QRectF(0, 91, 128, 8), QColor(118, 72, 38));
    p.setPen(QPen(QColor(150, 98, 56, 120), 0.6));
    for (double y : {65.0, 73.5, 83.0})
        p.drawLine(QPointF(0, y), QPointF(128, y + 1.5));

    // Soft shadows under the things on the desk
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 30, 10, 60));
    p.drawEllipse(QPointF(29, 74.5), 14, 2.5);
    p.drawEllipse(QPointF(76, 86), 18, 3.5);
    p.drawEllipse(QPointF(109, 77), 9, 2.5);

    drawCrane(p, QRectF(9, 47, 40, 32),
              {QColor(235, 70, 70), QColor(190, 40, 50), QColor(220, 60, 62), QColor(170, 30, 40),
               QColor(205, 50, 58), QColor(120, 20, 30)});

    // Calculator, tilted a little on the desk
    p.save();
    p.translate(76, 71);
    p.rotate(-7);
    QPainterPath body;
    body.addRoundedRect(QRectF(-15, -18, 30, 35), 3, 3);
    fillShape(p, body, vertical(-18, 17, QColor(85, 92, 105), QColor(50, 55, 65)), QColor(30, 32, 38), 0.7);
    p.fillRect(QRectF(-12, -15, 24, 7), QColor(175, 205, 160));
    drawText(p, QRectF(-2, -13.5, 12, 4), QStringLiteral("3.14"), false, QColor(40, 60, 40));
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            QPainterPath key;
            key.addRoundedRect(QRectF(-12 + col * 6.2, -5 + row * 5.2, 4.8, 3.8), 0.9, 0.9);
            const bool operation = col == 3;
            p.fillPath(key, operation ? QColor(245, 150, 60) : QColor(225, 228, 235));
        }
    p.restore();

    // Mug with steam
    QPainterPath mug;
    mug.addRoundedRect(QRectF(101, 60, 16, 17), 2, 2);
    fillShape(p, mug, vertical(60, 77, QColor(90, 150, 220), QColor(50, 100, 180)), QColor(30, 60, 120), 0.7);
    p.setBrush(Qt::NoBrush);
    p.setPen(roundPen(QColor(50, 100, 180), 2));
    p.drawArc(QRectF(113, 63, 8, 9), -90 * 16, 180 * 16);
    p.setPen(roundPen(QColor(255, 255, 255, 170), 1));
    for (double x : {106.0, 111.0}) {
        QPainterPath steam;
        steam.moveTo(x, 57);
        steam.cubicTo(x - 3, 53, x + 3, 50, x, 45);
        p.drawPath(steam);
    }

    // Pencil
    p.save();
    p.translate(93, 88);
    p.rotate(-12);
    p.fillRect(QRectF(0, -1.4, 24, 2.8), QColor(250, 200, 50));
    p.fillRect(QRectF(24, -1.4, 3, 2.8), QColor(240, 150, 170));
    p.fillPath(polygon({{0, -1.4}, {-5, 0}, {0, 1.4}}), QColor(235, 205, 160));
    p.fillPath(polygon({{-3.3, -0.46}, {-5, 0}, {-3.3, 0.46}}), QColor(60, 60, 60));
    p.restore();
}

void thanks(QPainter& p)
{
    p.fillRect(QRectF(0, 0, 73, 25), vertical(0, 25, QColor(240, 255, 236), QColor(196, 236, 200)));
    drawText(p, QRectF(6, 7, 61, 10.5), QStringLiteral("Thanks"), true, QColor(20, 90, 40));
}

}  // namespace

std::vector<Picture> aboutPictures()
{
    return {
        {"pic:about-background", {385, 190}, aboutBackground},
        {"pic:about-photo", {128, 99}, aboutPhoto},
        {"pic:thanks", {73, 25}, thanks},
    };
}

}  // namespace artwork
