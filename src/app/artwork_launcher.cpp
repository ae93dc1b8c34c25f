// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The launcher's pictures: its picture buttons, the help area and the icons that open windows.
#include "app/artwork_draw.h"

#include <array>

namespace artwork {

namespace {

void aboutButton(QPainter& p)
{
    p.fillRect(QRectF(0, 0, 129, 25), vertical(0, 25, QColor(255, 255, 228), QColor(255, 244, 168)));
    drawRuns(p, QRectF(8, 7.5, 113, 10),
             {{QStringLiteral("About "), face(false), QColor(70, 60, 30)},
              {QStringLiteral("Vantorel"), face(true), QColor(110, 60, 0)}});
}

void calcButton(QPainter& p)
{
    QLinearGradient g(0, 0, 129, 0);
    g.setColorAt(0.0, QColor(255, 210, 222));
    g.setColorAt(0.3, QColor(255, 238, 200));
    g.setColorAt(0.55, QColor(205, 245, 220));
    g.setColorAt(0.8, QColor(200, 226, 255));
    g.setColorAt(1.0, QColor(228, 212, 255));
    p.fillRect(QRectF(0, 0, 129, 25), g);
    p.fillRect(QRectF(0, 0, 129, 9), vertical(0, 9, QColor(255, 255, 255, 120), QColor(255, 255, 255, 0)));
    drawText(p, QRectF(10, 7, 109, 11), QStringLiteral("Orlenta"), true, QColor(50, 50, 100));
}

void help(QPainter& p)
{
    p.fillRect(QRectF(0, 0, 128, 25), vertical(0, 25, QColor(255, 255, 255), QColor(214, 232, 255)));
    QFont font = face(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 112);
    drawRuns(p, QRectF(10, 6.5, 108, 12), {{QStringLiteral("HELP"), font, QColor(20, 80, 170)}});
}

// ---- Icons, on a transparent ground

// A car seen from the side, its body spanning the box's width.
void drawCar(QPainter& p, const QRectF& box, const QColor& light, const QColor& dark)
{
    p.save();
    p.translate(box.topLeft());
    p.scale(box.width() / 32, box.height() / 24);
    QPainterPath body;
    body.addRoundedRect(QRectF(1.5, 10.5, 29, 8), 3, 3);
    body = body.united(polygon({{8, 11}, {11.5, 4.8}, {20.5, 4.8}, {25, 11}}));
    fillShape(p, body, vertical(4.8, 18.5, light, dark), dark.darker(160), 0.8);
    const QColor glass(195, 228, 255);
    p.fillPath(polygon({{10, 10.6}, {12.4, 6.3}, {15.6, 6.3}, {15.6, 10.6}}), glass);
    p.fillPath(polygon({{16.6, 10.6}, {16.6, 6.3}, {20, 6.3}, {22.9, 10.6}}), glass);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 120));
    p.drawEllipse(QPointF(29.4, 13.2), 1, 0.9);
    for (double x : {8.0, 24.0}) {
        p.setBrush(QColor(35, 35, 35));
        p.drawEllipse(QPointF(x, 18.5), 3.7, 3.7);
        p.setBrush(QColor(200, 200, 200));
        p.drawEllipse(QPointF(x, 18.5), 1.6, 1.6);
    }
    p.restore();
}

void iconLease(QPainter& p)
{
    drawCar(p, QRectF(0, 0, 32, 24), QColor(245, 70, 60), QColor(175, 15, 15));
}

void iconLoan(QPainter& p)
{
    const QColor brown(110, 60, 30);
    p.fillPath([] {
        QPainterPath grass;
        grass.addRoundedRect(QRectF(0.5, 27.5, 31, 3), 1.5, 1.5);
        return grass;
    }(), QColor(110, 180, 80));
    QPainterPath chimney;
    chimney.addRect(QRectF(16.5, 4.5, 3, 6));
    fillShape(p, chimney, QColor(170, 80, 60), brown, 0.6);
    QPainterPath walls;
    walls.addRect(QRectF(3, 13, 18, 15));
    fillShape(p, walls, QColor(248, 228, 185), brown, 0.7);
    fillShape(p, polygon({{0.8, 14.5}, {12, 3.5}, {23.2, 14.5}}), vertical(3.5, 14.5, QColor(215, 80, 55), QColor(160, 45, 30)),
              brown, 0.7);
    QPainterPath door;
    door.addRect(QRectF(9.5, 19.5, 4.5, 8.5));
    fillShape(p, door, QColor(150, 90, 45), brown, 0.5);
    QPainterPath window;
    window.addRect(QRectF(4.8, 16.5, 3.6, 3.6));
    fillShape(p, window, QColor(195, 228, 255), brown, 0.5);
    drawCar(p, QRectF(14.5, 17.5, 17, 12.75), QColor(80, 140, 240), QColor(20, 60, 160));
}

void iconSum(QPainter& p)
{
    const QColor wood(140, 80, 35);
    p.setPen(roundPen(QColor(150, 150, 150), 0.6));
    const std::array<double, 5> rods{5, 9.75, 14.5, 19.25, 24};
    for (double x : rods)
        p.drawLine(QPointF(x, 2), QPointF(x, 20));
    // A number set on the rods: upper beads lowered to the beam, lower beads raised to it.
    const std::array<int, 5> fives{0, 1, 0, 0, 1};
    const std::array<int, 5> ones{3, 1, 4, 0, 2};
    const double w = 4.1, h = 2.0;
    p.setPen(roundPen(QColor(90, 30, 20), 0.35));
    for (size_t i = 0; i < rods.size(); ++i) {
        p.setBrush(QColor(220, 70, 50));
        p.drawEllipse(QRectF(rods[i] - w / 2, fives[i] ? 4.6 : 2.3, w, h));
        p.setBrush(QColor(240, 170, 50));
        for (int b = 0; b < 4; ++b) {
            const double y = b < ones[i] ? 8.0 + b * h : 19.9 - (4 - b) * h;
            p.drawEllipse(QRectF(rods[i] - w / 2, y, w, h));
        }
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(roundPen(wood, 1.8));
    p.drawRoundedRect(QRectF(1.2, 1.2, 26.6, 19.6), 1.5, 1.5);
    p.setPen(roundPen(wood, 1.1));
    p.drawLine(QPointF(1.5, 7.3), QPointF(27.5, 7.3));
}

void iconCalc(QPainter& p)
{
    struct Key {
        QPointF corner;
        QColor color;
    };
    const std::array<Key, 4> keys{{{{1, 1}, QColor(240, 130, 40)},
                                   {{13, 1}, QColor(60, 130, 220)},
                                   {{1, 13}, QColor(60, 170, 90)},
                                   {{13, 13}, QColor(150, 90, 200)}}};
    for (const Key& key : keys) {
        QPainterPath cap;
        cap.addRoundedRect(QRectF(key.corner, QSizeF(11, 11)), 2.5, 2.5);
        const double y = key.corner.y();
        fillShape(p, cap, vertical(y, y + 11, key.color.lighter(125), key.color.darker(115)), key.color.darker(160), 0.6);
    }
    p.setPen(roundPen(Qt::white, 1.7));
    p.setBrush(Qt::NoBrush);
    // plus
    p.drawLine(QPointF(3.6, 6.5), QPointF(9.4, 6.5));
    p.drawLine(QPointF(6.5, 3.6), QPointF(6.5, 9.4));
    // times
    p.drawLine(QPointF(16.2, 4.2), QPointF(20.8, 8.8));
    p.drawLine(QPointF(20.8, 4.2), QPointF(16.2, 8.8));
    // minus
    p.drawLine(QPointF(3.6, 18.5), QPointF(9.4, 18.5));
    // percent
    p.setPen(roundPen(Qt::white, 1.2));
    p.drawLine(QPointF(21.3, 15.6), QPointF(15.7, 21.4));
    p.drawEllipse(QPointF(16.4, 16.3), 1.1, 1.1);
    p.drawEllipse(QPointF(20.6, 20.7), 1.1, 1.1);
}

}  // namespace

std::vector<Picture> launcherPictures()
{
    return {
        {"pic:about-button", {129, 25}, aboutButton, false, "About Vantorel"},
        {"pic:calc-button", {129, 25}, calcButton, false, "Orlenta"},
        {"pic:help", {128, 25}, help, false, "HELP"},
        {"pic:icon-lease", {32, 24}, iconLease},
        {"pic:icon-loan", {32, 32}, iconLoan},
        {"pic:icon-sum", {29, 22}, iconSum},
        {"pic:icon-calc", {25, 25}, iconCalc},
    };
}

}  // namespace artwork
