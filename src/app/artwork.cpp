#include "app/artwork.h"

#include "ui/qt/pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>

namespace artwork {

namespace {

using Paint = std::function<void(QPainter&)>;

// Each picture is drawn in a fixed design space (its nominal size in pixels) and scaled to the
// size asked, so it is sharp at any size. A key's face keeps its proportions: a key gives its
// picture whatever room its bevel and caption leave, and a stretched root sign looks wrong.
struct Picture {
    std::string key;
    QSizeF design;
    Paint paint;
    bool keepAspect = false;
};

QFont face(bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(100);
    font.setBold(bold);
    return font;
}

struct Run {
    QString text;
    QFont font;
    QColor color;
};

// Text as outlines scaled to the box: the cap height fills the box unless the text is too wide,
// so a row of numerals keeps one height from picture to picture.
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

// ---- The paper crane: a side view facing left, drawn in a 100 x 80 box.

struct CraneColors {
    QColor wingNear, wingFar, body, belly, neck, outline;
};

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

// ---- Launcher buttons and words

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

void thanks(QPainter& p)
{
    p.fillRect(QRectF(0, 0, 73, 25), vertical(0, 25, QColor(240, 255, 236), QColor(196, 236, 200)));
    drawText(p, QRectF(6, 7, 61, 10.5), QStringLiteral("Thanks"), true, QColor(20, 90, 40));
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

// ---- Counting pictures: k in six notations, rows from top to bottom, in a 45 x 72 design.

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

// ---- The About box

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

// ---- The scientific calculator's keys: formulas as one outline built left to right in the
// units of a 100 px face, then fitted to the key. Dark ink on a transparent ground, since
// each key has its own colour.

const QColor KeyInk(15, 15, 15);
constexpr double Em = 100;

QFont mathFace(double size)
{
    QFont font = face(true);
    font.setPixelSize(static_cast<int>(std::lround(Em * size)));
    return font;
}

double capHeight()
{
    static const double cap = QFontMetricsF(mathFace(1)).capHeight();
    return cap;
}

struct Formula {
    QPainterPath path;
    double x = 0;

    Formula() { path.setFillRule(Qt::WindingFill); }

    Formula& text(const QString& s, double size = 1, double rise = 0)
    {
        const QFont font = mathFace(size);
        path.addText(x, -rise, font, s);
        x += QFontMetricsF(font).horizontalAdvance(s);
        return *this;
    }

    Formula& sup(const QString& s) { return text(s, 0.62, 0.55 * capHeight()); }

    Formula& gap(double em)
    {
        x += em * Em;
        return *this;
    }

    Formula& append(const Formula& f)
    {
        path.addPath(f.path.translated(x, 0));
        x += f.x;
        return *this;
    }

    // A root sign with its bar over the radicand, and the index, if any, in the sign's crook.
    Formula& root(const Formula& radicand, const QString& index = {})
    {
        const QRectF ink = radicand.path.boundingRect();
        const double top = std::min(ink.top(), -capHeight()) - 0.12 * Em;
        const double bottom = std::max(ink.bottom(), 0.0);
        const double stroke = 0.085 * Em;
        double x0 = x + stroke / 2;
        const double crook = bottom - 0.42 * (bottom - top);
        if (!index.isEmpty()) {
            const QFont font = mathFace(0.5);
            QPainterPath small;
            small.addText(0, 0, font, index);
            const QRectF box = small.boundingRect();
            // The index ends just left of the sign's long stroke, above the crook.
            const double right = x0 + 0.24 * Em;
            const double left = std::max(x, right - box.width());
            x0 += left + box.width() - right;
            path.addPath(small.translated(left - box.left(), crook - 0.14 * Em - box.bottom()));
        }
        QPainterPath sign;
        const double barStart = x0 + 0.46 * Em;
        const double radicandLeft = barStart + 0.08 * Em;
        sign.moveTo(x0, crook + 0.05 * Em);
        sign.lineTo(x0 + 0.11 * Em, crook - 0.01 * Em);
        sign.lineTo(x0 + 0.28 * Em, bottom + 0.02 * Em);
        sign.lineTo(barStart, top);
        sign.lineTo(radicandLeft + ink.width() + 0.06 * Em, top);
        QPainterPathStroker stroker;
        stroker.setWidth(stroke);
        stroker.setCapStyle(Qt::FlatCap);
        stroker.setJoinStyle(Qt::MiterJoin);
        stroker.setMiterLimit(2.5);
        path.addPath(stroker.createStroke(sign));
        path.addPath(radicand.path.translated(radicandLeft - ink.left(), 0));
        x = radicandLeft + ink.width() + 0.06 * Em + stroke / 2;
        return *this;
    }

    // A fraction: the numerator and denominator centred over and under a bar at the minus sign's height.
    Formula& fraction(const Formula& numerator, const Formula& denominator)
    {
        const QRectF over = numerator.path.boundingRect(), under = denominator.path.boundingRect();
        const double width = std::max(over.width(), under.width()) + 0.2 * Em;
        const double bar = -0.5 * capHeight(), thickness = 0.08 * Em, space = 0.12 * Em;
        const double centre = x + width / 2;
        path.addRect(QRectF(x, bar - thickness / 2, width, thickness));
        const double above = bar - thickness / 2 - space, below = bar + thickness / 2 + space;
        path.addPath(numerator.path.translated(centre - over.center().x(), above - over.bottom()));
        path.addPath(denominator.path.translated(centre - under.center().x(), below - under.top()));
        x += width;
        return *this;
    }
};

// Fits the formula into the box, centred, with capitals no taller than cap; narrow < 1 condenses
// a long formula so that it stays tall enough to read on its key.
void drawFormula(QPainter& p, const QRectF& box, const Formula& f, double cap, double narrow = 1,
                 const QColor& ink = KeyInk)
{
    const QRectF bounds = f.path.boundingRect();
    if (bounds.isEmpty())
        return;
    const double scale =
        std::min({cap / capHeight(), box.width() / (bounds.width() * narrow), box.height() / bounds.height()});
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(scale * narrow, scale);
    t.translate(-bounds.center().x(), -bounds.center().y());
    p.fillPath(t.map(f.path), ink);
}

const QString Minus = QStringLiteral("\u2212");

Formula letters(const QString& s)
{
    Formula f;
    f.text(s);
    return f;
}

Formula power(const QString& base, const QString& exponent)
{
    Formula f;
    f.text(base).gap(0.03).sup(exponent);
    return f;
}

// The key pictures' design spaces: a key's face less its bevel, at the key's nominal size.
const QSizeF TallKey(52, 39);
const QSizeF ShortKey(52, 34);
const QSizeF ExpKey(36, 36);

void drawKeyFormula(QPainter& p, const QSizeF& design, const Formula& f, double cap = 15)
{
    drawFormula(p, QRectF(QPointF(0, 0), design).adjusted(4, 4, -4, -4), f, cap);
}

// The Pythagorean keys' formulas are long for their keys.
void drawLongFormula(QPainter& p, const QSizeF& design, const Formula& f)
{
    drawFormula(p, QRectF(QPointF(0, 0), design).adjusted(2, 3, -2, -3), f, 13, 0.8);
}

void xPowY(QPainter& p)
{
    drawKeyFormula(p, TallKey, power(QStringLiteral("x"), QStringLiteral("y")), 17);
}

void xRootY(QPainter& p)
{
    Formula f;
    f.root(letters(QStringLiteral("x")), QStringLiteral("y"));
    drawKeyFormula(p, TallKey, f, 17);
}

// The divide key shows its "/" caption under the picture, so the sign has a thin strip; it is
// drawn as shapes in a tight box to stay as large as that strip allows.
void divide(QPainter& p)
{
    QPainterPath sign;
    sign.addRoundedRect(QRectF(1.6, 5.9, 14, 2.2), 0.6, 0.6);
    sign.addEllipse(QPointF(8.6, 3.0), 1.6, 1.6);
    sign.addEllipse(QPointF(8.6, 11.0), 1.6, 1.6);
    p.fillPath(sign, KeyInk);
}

Formula squares(const QString& a, const QString& op, const QString& b)
{
    Formula f;
    if (a == QLatin1String("1"))
        f.text(a);
    else
        f.text(a).gap(0.02).sup(QStringLiteral("2"));
    f.gap(0.04).text(op).gap(0.04).text(b).gap(0.02).sup(QStringLiteral("2"));
    return f;
}

void pythaFrom(QPainter& p)
{
    Formula inner;
    const QString bar = QStringLiteral("|");
    inner.text(bar).append(squares(QStringLiteral("X"), Minus, QStringLiteral("Y"))).text(bar);
    Formula f;
    f.root(inner);
    drawLongFormula(p, ShortKey, f);
}

void pythaTo(QPainter& p)
{
    Formula f;
    f.root(squares(QStringLiteral("X"), QStringLiteral("+"), QStringLiteral("Y")));
    drawLongFormula(p, ShortKey, f);
}

void pythaPlus(QPainter& p)
{
    Formula f;
    f.root(squares(QStringLiteral("1"), QStringLiteral("+"), QStringLiteral("X")));
    drawLongFormula(p, QSizeF(54, 32), f);
}

void pythaOne(QPainter& p)
{
    Formula f;
    f.root(squares(QStringLiteral("1"), Minus, QStringLiteral("X")));
    drawLongFormula(p, ShortKey, f);
}

void expX(QPainter& p)
{
    drawFormula(p, QRectF(3, 3, 30, 30), power(QStringLiteral("e"), QStringLiteral("x")), 17);
}

void tenPowX(QPainter& p)
{
    drawFormula(p, QRectF(3, 3, 30, 30), power(QStringLiteral("10"), QStringLiteral("x")), 14);
}

void xSquare(QPainter& p)
{
    drawKeyFormula(p, TallKey, power(QStringLiteral("X"), QStringLiteral("2")));
}

void xCube(QPainter& p)
{
    drawKeyFormula(p, TallKey, power(QStringLiteral("X"), QStringLiteral("3")));
}

void squareRoot(QPainter& p)
{
    Formula f;
    f.root(letters(QStringLiteral("X")));
    drawKeyFormula(p, TallKey, f);
}

void cubeRoot(QPainter& p)
{
    Formula f;
    f.root(letters(QStringLiteral("X")), QStringLiteral("3"));
    drawKeyFormula(p, TallKey, f);
}

// A circle with its diameter drawn across, beside the area from the diameter.
void circleArea(QPainter& p)
{
    const QPointF centre(12, 17);
    const double r = 9.5;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(20, 40, 110), 1.4));
    p.drawEllipse(centre, r, r);
    p.setPen(roundPen(QColor(150, 20, 20), 1.2));
    p.drawLine(centre - QPointF(r, 0), centre + QPointF(r, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 20, 20));
    p.drawEllipse(centre, 1.3, 1.3);
    Formula top;
    top.text(QStringLiteral("\u03c0D")).gap(0.02).sup(QStringLiteral("2"));
    Formula f;
    f.fraction(top, letters(QStringLiteral("4")));
    drawFormula(p, QRectF(24, 2, 26, 30), f, 10);
}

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

// A numeral centred on x, beyond the given y in the direction.
void addLabel(QPainterPath& out, const QString& text, double x, double y, double direction, double height)
{
    QPainterPath path;
    path.addText(0, 0, face(false), text);
    const double scale = height / QFontMetricsF(face(false)).capHeight();
    const QRectF box = path.boundingRect();
    QTransform t;
    const double top = direction > 0 ? y : y - height;
    t.translate(x, top + height);
    t.scale(scale, scale);
    t.translate(-box.center().x(), 0);
    out.addPath(t.map(path));
}

void drawScale(QPainter& p, const Scale& s, const QColor& ink)
{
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
        }
        if (s.pi) {
            const double x = place(cycle, std::numbers::pi);
            if (x >= s.from && x <= s.to) {
                tick(x, s.tick * 0.85, 0.6);
                addLabel(marks, QStringLiteral("\u03c0"), x, labelAt, s.direction, s.digits * 0.8);
            }
        }
    }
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

const std::vector<Picture>& pictures()
{
    static const std::vector<Picture> all = [] {
        std::vector<Picture> list{
            {"pic:about-button", {129, 25}, aboutButton},
            {"pic:calc-button", {129, 25}, calcButton},
            {"pic:help", {128, 25}, help},
            {"pic:icon-lease", {32, 24}, iconLease},
            {"pic:icon-loan", {32, 32}, iconLoan},
            {"pic:icon-sum", {29, 22}, iconSum},
            {"pic:icon-calc", {25, 25}, iconCalc},
            {"pic:about-background", {385, 190}, aboutBackground},
            {"pic:about-photo", {128, 99}, aboutPhoto},
            {"pic:thanks", {73, 25}, thanks},
        };
        for (int k = 0; k <= 10; ++k)
            list.push_back({"pic:count-" + std::to_string(k), {45, 72}, [k](QPainter& p) { count(p, k); }});
        const std::vector<Picture> calculator{
            {"pic:calc-xpowy", TallKey, xPowY, true},
            {"pic:calc-xrooty", TallKey, xRootY, true},
            {"pic:calc-divide", {17.2, 14}, divide, true},
            {"pic:calc-pytha-from", ShortKey, pythaFrom, true},
            {"pic:calc-pytha-to", ShortKey, pythaTo, true},
            {"pic:calc-pytha-plus", {54, 32}, pythaPlus, true},
            {"pic:calc-pytha-one", ShortKey, pythaOne, true},
            {"pic:calc-expx", ExpKey, expX, true},
            {"pic:calc-tenpowx", ExpKey, tenPowX, true},
            {"pic:calc-xsquare", TallKey, xSquare, true},
            {"pic:calc-xcube", TallKey, xCube, true},
            {"pic:calc-sqrt", TallKey, squareRoot, true},
            {"pic:calc-cuberoot", TallKey, cubeRoot, true},
            {"pic:calc-area", ShortKey, circleArea, true},
            {"pic:calc-thanks", {51, 79}, calcThanks},
            {"pic:calc-slide-body", {829, 78}, slideBody},
            {"pic:calc-slide", {1224, 54}, slide},
            {"pic:calc-slide-line", {1, 78}, slideLine},
        };
        list.insert(list.end(), calculator.begin(), calculator.end());
        return list;
    }();
    return all;
}

}  // namespace

const std::vector<std::string>& keys()
{
    static const std::vector<std::string> all = [] {
        std::vector<std::string> list;
        for (const Picture& picture : pictures())
            list.push_back(picture.key);
        return list;
    }();
    return all;
}

QPixmap draw(const std::string& key, QSize size)
{
    if (!size.isValid() || size.isEmpty())
        return {};
    const auto& all = pictures();
    const auto it = std::find_if(all.begin(), all.end(), [&](const Picture& p) { return p.key == key; });
    if (it == all.end())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        const double sx = size.width() / it->design.width(), sy = size.height() / it->design.height();
        if (it->keepAspect) {
            const double s = std::min(sx, sy);
            p.translate((size.width() - it->design.width() * s) / 2, (size.height() - it->design.height() * s) / 2);
            p.scale(s, s);
        } else {
            p.scale(sx, sy);
        }
        it->paint(p);
    }
    return QPixmap::fromImage(std::move(image));
}

void registerAll(ui::qt::PictureRegistry& registry)
{
    for (const std::string& key : keys())
        registry.registerPicture(key, [key](QSize size) { return draw(key, size); });
}

}  // namespace artwork
