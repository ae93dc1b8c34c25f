// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The icons as the build drew them for installing, read back from their files.
#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

const std::vector<int> InstalledSizes{VANTOREL_ICON_SIZES};

QString pngFile(int size)
{
    return QStringLiteral(VANTOREL_ICONS_DIR "/%1x%1/apps/" VANTOREL_APP_ID ".png").arg(size);
}

QImage installed(int size)
{
    return QImage(pngFile(size)).convertToFormat(QImage::Format_ARGB32);
}

// The logo's colours, as the printed logo gives them.
const QRgb Yellow = qRgb(255, 231, 153);
const QRgb Brown = qRgb(96, 48, 24);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Ink = qRgb(0, 0, 0);

TEST(InstalledIcon, EverySizeIsASquareDrawingWithSmoothEdges)
{
    ASSERT_FALSE(InstalledSizes.empty());
    for (int size : InstalledSizes) {
        SCOPED_TRACE(size);
        const QImage image = installed(size);
        ASSERT_FALSE(image.isNull()) << pngFile(size).toStdString();
        EXPECT_EQ(image.size(), QSize(size, size));
        int opaque = 0, partial = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                opaque += alpha == 255;
                partial += alpha > 0 && alpha < 255;
            }
        // A body that fills most of the square, on a transparent ground.
        EXPECT_GT(opaque, size * size / 2);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(size - 1, 0)), 0);
        // Rounded corners drawn antialiased: at least one partly covered pixel at each.
        EXPECT_GE(partial, 4);
    }
}

// Where the menu sizes put their display and keys, on whole pixels: the display, the top-left
// key (a digit) and the bottom-right key (an operator).
struct MenuPlaces {
    int size;
    QRect display, digitKey, operatorKey;
};

const std::vector<MenuPlaces> Menu{
    {16, QRect(4, 2, 8, 3), QRect(4, 6, 2, 2), QRect(10, 12, 2, 2)},
    {22, QRect(4, 2, 14, 3), QRect(4, 7, 4, 3), QRect(14, 17, 4, 3)},
    {24, QRect(4, 2, 16, 5), QRect(4, 9, 4, 3), QRect(16, 19, 4, 3)},
    {32, QRect(7, 3, 18, 6), QRect(7, 11, 3, 3), QRect(22, 26, 3, 3)},
    {48, QRect(11, 6, 26, 8), QRect(11, 16, 5, 5), QRect(32, 37, 5, 5)},
};

// Every pixel of the rectangle but its corners (which may be rounded) is of the colour, and
// the pixels beside its middle row are the body's: the edges are sharp.
void expectCrisp(const QImage& image, const QRect& rect, QRgb colour, const char* what)
{
    SCOPED_TRACE(what);
    int wrong = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const bool corner = (x == rect.left() || x == rect.right()) && (y == rect.top() || y == rect.bottom());
            wrong += !corner && image.pixel(x, y) != colour;
        }
    EXPECT_EQ(wrong, 0);
    const int middle = rect.top() + rect.height() / 2;
    EXPECT_EQ(image.pixel(rect.left() - 1, middle), Yellow);
    EXPECT_EQ(image.pixel(rect.right() + 1, middle), Yellow);
}

TEST(InstalledIcon, MenuSizesShowADisplayAndKeysOnWholePixels)
{
    for (const MenuPlaces& m : Menu) {
        SCOPED_TRACE(m.size);
        ASSERT_TRUE(std::find(InstalledSizes.begin(), InstalledSizes.end(), m.size) != InstalledSizes.end());
        const QImage image = installed(m.size);
        ASSERT_EQ(image.size(), QSize(m.size, m.size));
        expectCrisp(image, m.display, Brown, "display");
        expectCrisp(image, m.digitKey, Brown, "digit key");
        expectCrisp(image, m.operatorKey, Red, "operator key");
        // Outlined in ink, left and right at mid-height, transparent beyond.
        const int y = m.size / 2;
        int left = 0;
        while (left < m.size && qAlpha(image.pixel(left, y)) == 0)
            ++left;
        ASSERT_LT(left, m.size);
        EXPECT_GT(left, 0);
        EXPECT_EQ(image.pixel(left, y), Ink);
        EXPECT_EQ(image.pixel(m.size - 1 - left, y), Ink);
    }
}

// From 64 pixels up the logo's shield stands at the lower right: in a square of 256 units its
// box has its top-left at (128, 124) and a side of 120, and its smile, as on the printed logo,
// runs from 0.3 to 0.7 of the width, its ends at 0.6 of the height and its middle at 0.73: a
// quadratic curve through those points. Column by column, the red ink's centre follows that
// curve, with no steps.
TEST(InstalledIcon, LargeSizesSmileInASmoothCurve)
{
    int checked = 0;
    for (int size : InstalledSizes) {
        if (size < 64)
            continue;
        SCOPED_TRACE(size);
        ++checked;
        const QImage image = installed(size);
        ASSERT_EQ(image.size(), QSize(size, size));
        const double unit = size / 256.0;
        const double x0 = 128 * unit, y0 = 124 * unit, r = 120 * unit;
        auto curveY = [&](double x) {
            const double t = ((x - x0) / r - 0.3) / 0.4;
            return y0 + r * (0.6 + 2 * t * (1 - t) * 0.26);
        };
        std::optional<double> previous;
        double lowest = 0, highest = size;
        for (int x = int(std::ceil(x0 + 0.38 * r)); x <= int(std::floor(x0 + 0.62 * r)); ++x) {
            const double expected = curveY(x + 0.5);
            double weight = 0, sum = 0;
            for (int y = int(expected - 0.1 * r); y <= int(expected + 0.1 * r); ++y) {
                const QRgb p = image.pixel(x, y);
                // Red over yellow: all red light, less green the more red ink.
                const double w = qRed(p) >= 250 ? std::max(0.0, (231.0 - qGreen(p)) / 231.0) : 0.0;
                weight += w;
                sum += w * (y + 0.5);
            }
            ASSERT_GT(weight, 0) << "no smile in column " << x;
            const double centre = sum / weight;
            EXPECT_NEAR(centre, expected, 1.0) << "column " << x;
            if (previous) {
                EXPECT_LE(std::abs(centre - *previous), 1.0) << "column " << x;
            }
            previous = centre;
            lowest = std::max(lowest, centre);
            highest = std::min(highest, centre);
        }
        // A curve, not a flat dash: its middle sinks below its sides.
        EXPECT_GT(lowest - highest, 0.04 * r);
    }
    EXPECT_GT(checked, 0);
}

// The scalable icon: the same figure, its curves kept as curves, in the logo's colours.
TEST(InstalledIcon, ScalableIconDrawsInTheLogosColoursWithCurves)
{
    QFile file(QStringLiteral(VANTOREL_ICONS_DIR "/scalable/apps/" VANTOREL_APP_ID ".svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    std::set<QString> fills, strokes;
    bool smileCurved = false;
    QString viewBox;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        if (xml.name() == QStringLiteral("svg"))
            viewBox = a.value(QStringLiteral("viewBox")).toString();
        if (xml.name() == QStringLiteral("path")) {
            fills.insert(a.value(QStringLiteral("fill")).toString());
            const QString stroke = a.value(QStringLiteral("stroke")).toString();
            strokes.insert(stroke);
            if (stroke == QStringLiteral("#ff0000"))
                smileCurved = a.value(QStringLiteral("d")).contains(QLatin1Char('C'));
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(viewBox, QStringLiteral("0 0 256 256"));
    for (const char* colour : {"#ffe799", "#603018", "#000000", "#ff0000"})
        EXPECT_TRUE(fills.count(QString::fromLatin1(colour))) << colour;
    EXPECT_TRUE(strokes.count(QStringLiteral("#ff0000")));
    EXPECT_TRUE(smileCurved);
}

}  // namespace
