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
    bool icon;  // icons lie on a transparent ground
};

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
    return list;
}

QSize pixels(QSize twips)
{
    return twips / 15;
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
            EXPECT_GT(differing(image), image.width() * image.height() / 20);
            const int right = size.width() - 1, bottom = size.height() - 1;
            for (QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
                EXPECT_EQ(qAlpha(image.pixel(corner)), e.icon ? 0 : 255) << corner.x() << "," << corner.y();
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
