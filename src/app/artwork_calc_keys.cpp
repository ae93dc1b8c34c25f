// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The scientific calculator's keys: formulas as one outline built left to right in the
// units of a 100 px face, then fitted to the key. Dark ink on a transparent ground, since
// each key has its own colour.
#include "app/artwork_draw.h"

#include <QFontMetricsF>
#include <QPainterPathStroker>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace artwork {

namespace {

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

}  // namespace

std::vector<Picture> calcKeyPictures()
{
    return {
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
    };
}

}  // namespace artwork
