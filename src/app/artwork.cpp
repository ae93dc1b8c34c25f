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
#include <functional>
#include <initializer_list>

namespace artwork {

namespace {

using Paint = std::function<void(QPainter&)>;

// Each picture is drawn in a fixed design space (its nominal size in pixels) and scaled to the
// size asked, so it is sharp at any size.
struct Picture {
    std::string key;
    QSizeF design;
    Paint paint;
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
        p.scale(size.width() / it->design.width(), size.height() / it->design.height());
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
