// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The memory keys on real widgets under Qt's offscreen platform (run again at twice the
// resolution by CTest): each shows its value whole, the widest forms a Double takes included.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "calc_keys.h"
#include "calc_widgets.h"
#include "ui/qt/widgets.h"

namespace {

// The first and last pixel columns of `area` (device pixels) that hold dark ink; {0, -1} for none.
std::pair<int, int> inkColumns(const QImage& image, const QRect& area)
{
    int first = area.right() + 1, last = area.left() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return first > last ? std::pair{0, -1} : std::pair{first, last};
}

class MemoryKeys : public calctest::CalculatorWidgets {
protected:
    std::string at() const
    {
        return std::to_string(std::lround(QGuiApplication::primaryScreen()->devicePixelRatio())) + "x";
    }

    // The key shows `value` whole on one line inside its face, in the key's own size where that
    // fits and never below the readable 8 points, and its drawn ink is the whole text's; the
    // name assistive tools hear tells the value whole.
    void expectWhole(int row, const QString& value, double designSize)
    {
        SCOPED_TRACE(value.toStdString() + " on row " + std::to_string(row) + " at " + at());
        binder.sync();
        auto* key = dynamic_cast<ui::qt::PictureButton*>(binder.widget(k().MMMout[static_cast<size_t>(row)]));
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(QString::fromStdString(k().MMMout[static_cast<size_t>(row)].Caption()), value);
        EXPECT_EQ(key->font().pointSizeF(), designSize);
        ASSERT_EQ(key->captionLines().join(u'|').toStdString(), value.toStdString());  // one line, whole
        const QFont font = key->captionFont();
        const QRect face = key->rect().adjusted(3, 3, -3, -3);  // inside the bevel
        EXPECT_LE(QFontMetrics(font, key).horizontalAdvance(value), face.width());
        EXPECT_LE(QFontMetrics(font, key).height(), face.height());
        // The key's own size wherever the value fits in it.
        if (QFontMetrics(key->font(), key).horizontalAdvance(value) <= face.width()) {
            EXPECT_EQ(font, key->font());
        }
        EXPECT_GE(font.pointSizeF(), 8);

        // What is painted: as wide as the whole text drawn alone in that font.
        ASSERT_FALSE(key->hasFocus());  // no focus frame among the ink
        const QImage drawn = key->grab().toImage();
        const qreal ratio = drawn.devicePixelRatio();
        const auto device = [ratio](const QRect& r) {
            return QRect(QPoint(static_cast<int>(std::ceil(r.left() * ratio)), static_cast<int>(std::ceil(r.top() * ratio))),
                         QPoint(static_cast<int>(std::floor((r.right() + 1) * ratio)) - 1,
                                static_cast<int>(std::floor((r.bottom() + 1) * ratio)) - 1));
        };
        QImage alone(drawn.size(), QImage::Format_RGB32);
        alone.setDevicePixelRatio(ratio);
        alone.fill(Qt::white);
        {
            QPainter painter(&alone);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QRect(QPoint(0, 0), key->size()), Qt::AlignCenter, value);
        }
        const auto [left, right] = inkColumns(drawn, device(face));
        const auto [aloneLeft, aloneRight] = inkColumns(alone, alone.rect());
        ASSERT_GT(right, left) << "no ink";
        EXPECT_NEAR(right - left, aloneRight - aloneLeft, 1);

        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(key);
        ASSERT_NE(heard, nullptr);
        EXPECT_TRUE(heard->text(QAccessible::Name).contains(value)) << heard->text(QAccessible::Name).toStdString();
    }
};

}  // namespace

// Values typed and stored by the memory rows' keys; the widest forms of a Double's general text
// form among them (15 digits, both signs, a three-digit exponent of either sign).
TEST_F(MemoryKeys, EachKeyShowsItsStoredValueWhole)
{
    struct Case {
        const char* keys;   // typed onto the display
        const char* value;  // the general text form, written out by hand
        double size;        // the key's own: 12 points below 10 characters, else 10
    };
    const Case cases[] = {
        {"1 . 2 3 4 5 6 7 8 9 0 1 2 3 4 5 +/- exp 3 0 0 +/-", "-1.23456789012345E-300", 10},
        {"1 . 2 3 4 5 6 7 8 9 0 1 2 3 4 5 +/- exp 3 0 0", "-1.23456789012345E+300", 10},
        {"9 . 8 7 6 5 4 3 2 1 0 9 8 7 6 5 exp 2 9 9", "9.87654321098765E+299", 10},
        {"0 . 0 0 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 +/-", "-0.000123456789012345", 10},
        {"1 2 3 4 5 6 7 8 9 0 1 2 3 . 4 5 +/-", "-1234567890123.45", 10},
        {"2 . 6 1 8 0 3 3 9 8 8 7 4 9 8 9", "2.61803398874989", 10},
        {"0 . 3 8 1 9 6 6 0 1 1 2 5 0 1 0 5", "0.381966011250105", 10},
        {"3 . 1 4 1 5 9 2 6 5", "3.14159265", 10},
        {"1 2 3 4 5 . 6 7 +/-", "-12345.67", 12},
        {"2 5 +/-", "-25", 12},
    };
    int row = 0;
    for (const Case& c : cases) {
        row = row % 4 + 1;
        const std::string n = std::to_string(row);
        calctest::press(k(), calctest::keyList("Mc" + n + " " + c.keys + " M+" + n + " CA"), calctest::Reach::Keyboard);
        expectWhole(row, QString::fromLatin1(c.value), c.size);
        if (row == 4)
            picture(k(), "memory_keys_" + std::to_string(&c - cases) + "_" + at() + ".png");
    }
    EXPECT_TRUE(textsFit(k())) << at();
    EXPECT_TRUE(d.messageTexts().empty());
}

// The roots of T×T − 3T + 1, (3 ± √5)/2, go to memories 1 and 2 and show whole there,
// whichever digits the solve keeps.
TEST_F(MemoryKeys, BothRootsOfASolveShowWhole)
{
    calctest::press(k(), calctest::keyList("Eqn Y=f(T) T X T - 3 X T + 1 ="));
    d.click(k().cmdTsolve);
    std::array<double, 2> found{};
    for (size_t row : {1, 2}) {
        const std::string shown = k().MMMout[row].Caption();
        ASSERT_GE(shown.size(), 13u) << shown;  // too long for the key at its 10 points
        found[row - 1] = std::stod(shown);
        expectWhole(static_cast<int>(row), QString::fromStdString(shown), 10);
    }
    std::sort(found.begin(), found.end());
    EXPECT_NEAR(found[0], (3 - std::sqrt(5.0)) / 2, 1e-12);
    EXPECT_NEAR(found[1], (3 + std::sqrt(5.0)) / 2, 1e-12);
    picture(k(), "memory_keys_roots_" + at() + ".png");
}
