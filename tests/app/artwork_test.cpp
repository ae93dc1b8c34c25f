// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/artwork.h"
#include "ui/qt/pictures.h"

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Expected {
    std::string key;
    QSize twips;
    bool icon;             // icons lie on a transparent ground
    bool keyFace = false;  // dark ink on a key's own colour, in proportion, clear of the edges
    bool flat = false;     // one colour throughout
};

// The slide rule's slide lies in front of its body, this far below the body's top, in twips.
constexpr int SlideTop = 195;

// The control sizes the windows give each picture, in twips.
std::vector<Expected> expectedPictures()
{
    std::vector<Expected> list{
        {"pic:about-button", {1935, 375}, false},
        {"pic:calc-button", {1935, 375}, false},
        {"pic:help", {1920, 375}, false},
        {"pic:icon-lease", {480, 360}, true},
        {"pic:icon-loan", {480, 480}, true},
        {"pic:icon-sum", {435, 330}, true},
        {"pic:icon-calc", {375, 375}, true},
        {"pic:about-background", {385 * 15, 190 * 15}, false},
        {"pic:about-photo", {1920, 1485}, false},
        {"pic:thanks", {1095, 375}, false},
    };
    for (int k = 0; k <= 10; ++k)
        list.push_back({"pic:count-" + std::to_string(k), {675, 1080}, false});
    const std::vector<Expected> calculator{
        {"pic:calc-xpowy", {870, 675}, true, true},
        {"pic:calc-xrooty", {870, 675}, true, true},
        {"pic:calc-divide", {795, 675}, true, true},
        {"pic:calc-pytha-from", {870, 600}, true, true},
        {"pic:calc-pytha-to", {870, 600}, true, true},
        {"pic:calc-pytha-plus", {900, 570}, true, true},
        {"pic:calc-pytha-one", {870, 600}, true, true},
        {"pic:calc-expx", {870, 675}, true, true},
        {"pic:calc-tenpowx", {870, 675}, true, true},
        {"pic:calc-xsquare", {870, 675}, true, true},
        {"pic:calc-xcube", {870, 675}, true, true},
        {"pic:calc-sqrt", {870, 675}, true, true},
        {"pic:calc-cuberoot", {870, 675}, true, true},
        {"pic:calc-area", {870, 600}, true, true},
        {"pic:calc-thanks", {765, 1185}, false},
        {"pic:calc-slide-body", {12435, 1170}, false},
        {"pic:calc-slide", {18360, 810}, false},
        {"pic:calc-slide-line", {15, 1170}, false, false, true},
    };
    list.insert(list.end(), calculator.begin(), calculator.end());
    return list;
}

QSize pixels(QSize twips)
{
    return twips / 15;
}

QImage drawn(const std::string& key, QSize size)
{
    return artwork::draw(key, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The smallest rectangle holding every pixel that is not fully transparent.
QRect inkBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The median grey of a row.
int rowGrey(const QImage& image, int y)
{
    std::vector<int> grey;
    for (int x = 0; x < image.width(); ++x)
        grey.push_back(qGray(image.pixel(x, y)));
    std::nth_element(grey.begin(), grey.begin() + static_cast<long>(grey.size() / 2), grey.end());
    return grey[grey.size() / 2];
}

// Pixels that differ from the top-left one.
qsizetype differing(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    qsizetype n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != first;
    return n;
}

TEST(Artwork, DrawsEveryKeyTheWindowsNameAndNoOther)
{
    std::vector<std::string> expected;
    for (const Expected& e : expectedPictures())
        expected.push_back(e.key);
    std::vector<std::string> drawn = artwork::keys();
    std::sort(expected.begin(), expected.end());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, expected);
}

TEST(Artwork, EveryPictureFillsTheSizeAskedWithADrawing)
{
    for (const Expected& e : expectedPictures()) {
        for (int scale : {1, 3}) {
            const QSize size = pixels(e.twips) * scale;
            SCOPED_TRACE(e.key + " at " + std::to_string(size.width()) + "x" + std::to_string(size.height()));
            const QPixmap pixmap = artwork::draw(e.key, size);
            ASSERT_FALSE(pixmap.isNull());
            EXPECT_EQ(pixmap.size(), size);
            const QImage image = pixmap.toImage();
            if (e.flat)
                EXPECT_EQ(differing(image), 0);
            else
                EXPECT_GT(differing(image), image.width() * image.height() / 20);
            const int right = size.width() - 1, bottom = size.height() - 1;
            for (QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
                EXPECT_EQ(qAlpha(image.pixel(corner)), e.icon ? 0 : 255) << corner.x() << "," << corner.y();
        }
    }
}

TEST(Artwork, OpaquePicturesHaveNoHoles)
{
    for (const Expected& e : expectedPictures()) {
        if (e.icon)
            continue;
        for (int scale : {1, 3}) {
            const QSize size = pixels(e.twips) * scale;
            SCOPED_TRACE(e.key + " at " + std::to_string(size.width()) + "x" + std::to_string(size.height()));
            const QImage image = drawn(e.key, size);
            qsizetype holes = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    holes += qAlpha(image.pixel(x, y)) != 255;
            EXPECT_EQ(holes, 0);
        }
    }
}

// A key gives its picture the room its bevel and caption leave, of any proportions.
TEST(Artwork, KeyPicturesAreDarkInkInProportionAndClearOfTheEdges)
{
    for (const Expected& e : expectedPictures()) {
        if (!e.keyFace)
            continue;
        const QSize key = pixels(e.twips);
        const QSize room = key - QSize(6, 6);
        const QImage base = drawn(e.key, room);
        const QRect ink = inkBounds(base);
        ASSERT_FALSE(ink.isEmpty()) << e.key;
        for (QSize size : {key, room, QSize(room.width() * 3, room.height()), QSize(room.width(), room.height() * 3),
                           QSize(room.width(), 12), room * 4}) {
            SCOPED_TRACE(e.key + " at " + std::to_string(size.width()) + "x" + std::to_string(size.height()));
            const QImage image = drawn(e.key, size);
            qsizetype light = 0, onEdge = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    light += qAlpha(pixel) >= 128 && qGray(pixel) > 110;
                    const bool edge = x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
                    onEdge += edge && qAlpha(pixel) > 0;
                }
            EXPECT_EQ(light, 0);
            EXPECT_EQ(onEdge, 0);
            // As wide for its height as in the room: neither stretched nor squeezed.
            const QRect scaled = inkBounds(image);
            ASSERT_FALSE(scaled.isEmpty());
            const double wide = double(scaled.width()) / scaled.height(), roomWide = double(ink.width()) / ink.height();
            EXPECT_NEAR(wide, roomWide, roomWide * 0.12 + 2.0 / std::min(scaled.height(), ink.height()));
        }
    }
}

// The slide lies in front of the body and fills the groove's height; the body shows the groove
// where the slide has moved out of it, and its stocks above and below.
TEST(Artwork, SlideRuleBodyHasItsGrooveExactlyWhereTheSlideRuns)
{
    const QSize body = pixels({12435, 1170}), slide = pixels({18360, 810});
    for (int scale : {1, 3}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const QImage image = drawn("pic:calc-slide-body", body * scale);
        const int top = SlideTop / 15 * scale, bottom = (SlideTop / 15 + slide.height()) * scale;
        for (int y = 0; y < image.height(); ++y) {
            SCOPED_TRACE("row " + std::to_string(y));
            if (y >= top && y < bottom)
                EXPECT_LT(rowGrey(image, y), 130);
            else
                EXPECT_GT(rowGrey(image, y), 150);
        }
    }
}

TEST(Artwork, CountingPicturesAreAllDifferent)
{
    std::vector<QImage> images;
    for (int k = 0; k <= 10; ++k)
        images.push_back(artwork::draw("pic:count-" + std::to_string(k), QSize(45, 72)).toImage());
    for (size_t a = 0; a < images.size(); ++a)
        for (size_t b = a + 1; b < images.size(); ++b)
            EXPECT_NE(images[a], images[b]) << "count-" << a << " and count-" << b;
}

TEST(Artwork, UnknownKeyOrEmptySizeGivesAnEmptyPixmap)
{
    const struct {
        std::string key;
        QSize size;
    } cases[] = {
        {"pic:no-such-picture", {20, 20}},
        {"", {20, 20}},
        {"pic:count-11", {45, 72}},
        {"pic:count-", {45, 72}},
        {"pic:help", {0, 25}},
        {"pic:help", {128, 0}},
        {"pic:help", {-5, 25}},
        {"pic:help", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.key + "' " + std::to_string(c.size.width()) + "x" + std::to_string(c.size.height()));
        EXPECT_TRUE(artwork::draw(c.key, c.size).isNull());
    }
}

TEST(Artwork, RegistryGivesThePicturesUnderTheirKeys)
{
    ui::qt::PictureRegistry registry;
    artwork::registerAll(registry);
    for (const Expected& e : expectedPictures()) {
        SCOPED_TRACE(e.key);
        const QSize size = pixels(e.twips);
        ASSERT_TRUE(registry.contains(e.key));
        const QPixmap pixmap = registry.pixmap(e.key, size);
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.toImage(), artwork::draw(e.key, size).toImage());
    }
    EXPECT_FALSE(registry.contains("pic:no-such-picture"));
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
