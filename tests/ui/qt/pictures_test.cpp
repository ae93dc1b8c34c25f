// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures drawn in code: each drawn once per size and kept, within a bound.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "support/test_desktop.h"
#include "ui/form.h"
#include "ui/qt/binder.h"
#include "ui/qt/pictures.h"
#include "ui/qt/widgets.h"

using namespace ui;

namespace {

// A registry whose picture "pic:count" counts how often each size is drawn.
struct Counted {
    qt::PictureRegistry pictures;
    std::map<std::pair<int, int>, int> drawn;
    Counted()
    {
        pictures.registerPicture("pic:count", [this](QSize size) {
            ++drawn[{size.width(), size.height()}];
            QPixmap p(size);
            p.fill(Qt::darkGreen);
            return p;
        });
    }
    int times() const
    {
        int n = 0;
        for (const auto& [size, count] : drawn)
            n += count;
        return n;
    }
};

TEST(PictureRegistry, APictureIsDrawnOncePerSize)
{
    Counted c;
    const QPixmap first = c.pictures.pixmap("pic:count", QSize(40, 20));
    const QPixmap again = c.pictures.pixmap("pic:count", QSize(40, 20));
    EXPECT_EQ(c.times(), 1);
    EXPECT_EQ(again.toImage(), first.toImage());
    c.pictures.pixmap("pic:count", QSize(20, 40));
    EXPECT_EQ(c.times(), 2);
    EXPECT_EQ((c.drawn[{20, 40}]), 1);
    // Drawn another way, it is drawn afresh.
    c.pictures.registerPicture("pic:count", [](QSize size) {
        QPixmap p(size);
        p.fill(Qt::red);
        return p;
    });
    const QImage red = c.pictures.pixmap("pic:count", QSize(40, 20)).toImage();
    EXPECT_EQ(QColor(red.pixel(0, 0)), QColor(Qt::red));
}

TEST(PictureRegistry, WhatItKeepsStaysWithinItsBound)
{
    Counted c;
    // Ever new sizes, as a window resized by hand asks for: a megabyte and more each.
    for (int w = 600; w < 700; ++w)
        c.pictures.pixmap("pic:count", QSize(w, 600));
    EXPECT_LE(c.pictures.keptBytes(), qt::PictureRegistry::KeptBytes);
    EXPECT_GT(c.pictures.keptBytes(), 0);
    EXPECT_EQ(c.times(), 100);
}

class PictureForm : public Form {
public:
    explicit PictureForm(Desktop& d) : Form(d, "frmPicture") { setClientSize(3000, 1500); }
    Image imgCount{*this, "imgCount", Rect{120, 120, 900, 900}, "pic:count"};
};

TEST(PictureRegistry, AWindowOpenedAgainTakesItsPicturesAsDrawn)
{
    Counted c;
    testsupport::TestDesktop d;
    qt::Binder binder{d.desktop, c.pictures};
    binder.quit = [] {};
    for (int i = 0; i < 3; ++i) {
        auto& f = d.open<PictureForm>("frmPicture");
        binder.sync();
        auto* image = binder.window(f)->findChild<QLabel*>(QStringLiteral("imgCount"));
        ASSERT_TRUE(image);
        EXPECT_FALSE(image->pixmap().isNull());
        d.closeBox(f);
        binder.sync();
    }
    EXPECT_EQ(c.times(), 1);
}

// A picture control draws what a label with its picture draws, also when only a strip of it
// is asked for (as a move of the picture asks).
TEST(PictureControl, DrawsWhatALabelDrawsInEveryPartAskedFor)
{
    QImage art(300, 40, QImage::Format_ARGB32);
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x)
            art.setPixelColor(x, y, QColor(x % 256, y * 6, (x * y) % 256, 60 + (x + y) % 196));
    const QPixmap picture = QPixmap::fromImage(art);
    const Qt::Alignment alignments[] = {Qt::AlignLeft | Qt::AlignTop, Qt::AlignRight | Qt::AlignVCenter,
                                        Qt::AlignHCenter | Qt::AlignBottom};
    const QRect parts[] = {{0, 0, 200, 50}, {37, 5, 60, 20}, {150, 0, 50, 50}, {0, 45, 200, 5}};
    for (const bool stretched : {false, true}) {
        for (const Qt::Alignment alignment : alignments) {
            qt::ImageWidget image(nullptr);
            QLabel label;
            for (QLabel* w : {static_cast<QLabel*>(&image), &label}) {
                w->resize(stretched ? picture.size() : QSize(200, 50));
                w->setScaledContents(stretched);
                w->setAlignment(alignment);
                w->setPixmap(picture);
            }
            for (const QRect& part : parts) {
                QImage drawn(300, 50, QImage::Format_ARGB32_Premultiplied), expected(drawn.size(), drawn.format());
                drawn.fill(Qt::white);
                expected.fill(Qt::white);
                image.render(&drawn, QPoint(), QRegion(part));
                label.render(&expected, QPoint(), QRegion(part));
                EXPECT_EQ(drawn, expected) << "alignment " << alignment << (stretched ? ", stretched" : "") << ", part at "
                                           << part.x() << "," << part.y();
            }
        }
    }
}

// A picture with no transparent pixel that fills its control hides what lies beneath, and is
// drawn exactly as a label draws it; one with a transparent pixel, or smaller than its control,
// lets the container's colour show where a label lets it show.
TEST(PictureControl, HidesWhatLiesBeneathOnlyWhereItCoversEveryPixel)
{
    struct Case {
        const char* name;
        bool transparentPixel;
        QSize control;
        bool hides;
    };
    const Case cases[] = {
        {"opaque, filling its control", false, {120, 30}, true},
        {"one transparent pixel", true, {120, 30}, false},
        {"opaque, smaller than its control", false, {150, 40}, false},
    };
    for (const Case& c : cases) {
        QImage art(120, 30, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < art.height(); ++y)
            for (int x = 0; x < art.width(); ++x)
                art.setPixelColor(x, y, QColor((x * 7) % 256, (y * 9) % 256, (x + y) % 256));
        if (c.transparentPixel)
            art.setPixelColor(60, 15, QColor(0, 0, 0, 0));
        const QPixmap picture = QPixmap::fromImage(art);
        QImage shown[2];
        for (int i = 0; i < 2; ++i) {
            QWidget container;
            container.resize(200, 60);
            container.setAutoFillBackground(true);
            QPalette red = container.palette();
            red.setColor(QPalette::Window, Qt::red);
            container.setPalette(red);
            qt::ImageWidget image(&container);
            QLabel label(&container);
            QLabel* w = i == 0 ? static_cast<QLabel*>(&image) : &label;
            (i == 0 ? &label : static_cast<QLabel*>(&image))->hide();
            w->setGeometry(QRect(QPoint(10, 10), c.control));
            w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            if (i == 0)
                image.setPicture(picture);
            else
                label.setPixmap(picture);
            EXPECT_EQ(image.testAttribute(Qt::WA_OpaquePaintEvent), i == 0 && c.hides) << c.name;
            shown[i] = QImage(container.size(), QImage::Format_ARGB32_Premultiplied);
            shown[i].fill(Qt::white);
            container.render(&shown[i]);
        }
        EXPECT_EQ(shown[0], shown[1]) << c.name;
        EXPECT_EQ(shown[0].pixelColor(70, 25) == QColor(Qt::red), c.transparentPixel) << c.name;
    }
}

}  // namespace

// ---- The first window's pictures kept on disk as drawn

namespace drawn {

const std::string Build = "1.0/0123abcd";

// Half transparent, so that both the colour and the alpha must come back as drawn.
QPixmap drawnGround(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y, QColor((x * 37) % 256, (y * 91) % 256, (x + y) % 256, (x * y) % 256));
    return QPixmap::fromImage(image);
}

struct Drawn {
    qt::PictureRegistry pictures;
    int times = 0;
    Drawn()
    {
        pictures.registerPicture("pic:ground", [this](QSize size) {
            ++times;
            return drawnGround(size);
        });
        pictures.registerPicture("pic:solid", [this](QSize size) {
            ++times;
            QPixmap p(size);
            p.fill(QColor(10, 120, 200));
            return p;
        });
    }
};

// A file as a run at `ratio` leaves it: two pictures of 30 x 20 and 12 x 12 logical pixels.
QString writtenFile(const QTemporaryDir& dir, qreal ratio)
{
    Drawn first;
    first.pictures.pixmap("pic:ground", QSize(30, 20), ratio);
    first.pictures.pixmap("pic:solid", QSize(12, 12), ratio);
    const QString file = dir.filePath(QStringLiteral("drawn-1.0"));
    EXPECT_TRUE(qt::drawn_file::write(file, Build, first.pictures.pixelsOf(first.pictures.asked())));
    return file;
}

QByteArray bytesOf(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The bytes with `value` written over them at `at`.
template <typename Value>
QByteArray withValue(QByteArray bytes, qsizetype at, Value value)
{
    bytes.replace(at, sizeof value, reinterpret_cast<const char*>(&value), sizeof value);
    return bytes;
}

void overwrite(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(out.write(bytes), bytes.size());
}

}  // namespace drawn

// Served from the file, a picture is the one drawn, pixel for pixel and at its ratio, and is not drawn.
TEST(DrawnFile, APictureServedFromTheFileIsTheOneDrawn)
{
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString file = drawn::writtenFile(dir, ratio);
        const auto read = qt::drawn_file::read(file, drawn::Build);
        ASSERT_EQ(read.size(), 2u);
        drawn::Drawn fresh, later;
        later.pictures.serve(read);
        for (const auto& [key, size] : {std::pair{"pic:ground", QSize(30, 20)}, std::pair{"pic:solid", QSize(12, 12)}}) {
            const QPixmap served = later.pictures.pixmap(key, size, ratio);
            const QPixmap drawnNow = fresh.pictures.pixmap(key, size, ratio);
            EXPECT_EQ(served.size(), size * ratio);
            EXPECT_EQ(served.devicePixelRatio(), ratio);
            EXPECT_EQ(served.toImage(), drawnNow.toImage());
            EXPECT_TRUE(later.pictures.wasServed({key, size * ratio, ratio}));
        }
        EXPECT_EQ(later.times, 0);
        EXPECT_EQ(later.pictures.asked(), fresh.pictures.asked());
        // Taken once from the file, then kept as a drawn one is.
        later.pictures.pixmap("pic:ground", QSize(30, 20), ratio);
        EXPECT_EQ(later.times, 0);
    }
}

// Another ratio, another size or a picture registered afresh is drawn, not served.
TEST(DrawnFile, OnlyTheSamePictureAtTheSameSizeAndRatioIsServed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto read = qt::drawn_file::read(drawn::writtenFile(dir, 1.0), drawn::Build);
    ASSERT_EQ(read.size(), 2u);
    drawn::Drawn later, fresh;
    later.pictures.serve(read);
    const QPixmap atTwo = later.pictures.pixmap("pic:ground", QSize(30, 20), 2.0);
    EXPECT_EQ(later.times, 1);
    EXPECT_EQ(atTwo.toImage(), fresh.pictures.pixmap("pic:ground", QSize(30, 20), 2.0).toImage());
    EXPECT_FALSE(later.pictures.wasServed({"pic:ground", QSize(60, 40), 2.0}));
    later.pictures.pixmap("pic:ground", QSize(31, 20), 1.0);
    EXPECT_EQ(later.times, 2);
    later.pictures.registerPicture("pic:solid", [](QSize size) {
        QPixmap p(size);
        p.fill(Qt::red);
        return p;
    });
    EXPECT_EQ(later.pictures.pixmap("pic:solid", QSize(12, 12), 1.0).toImage().pixelColor(5, 5), QColor(Qt::red));
    later.pictures.pixmap("pic:ground", QSize(30, 20), 1.0);
    EXPECT_EQ(later.times, 2);
    EXPECT_TRUE(later.pictures.wasServed({"pic:ground", QSize(30, 20), 1.0}));
}

// A file cut short, of another build or with a header that lies is passed over as a whole,
// and the pictures are drawn; nothing is read outside the file (the sanitizers watch).
TEST(DrawnFile, ADamagedOrForeignFileIsPassedOverAndThePicturesDrawn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = drawn::writtenFile(dir, 1.0);
    const QByteArray good = drawn::bytesOf(file);
    // magic 8, build 4 + 12, count 4; the first picture: key 4 + 10, width, height, ratio, format, offset.
    const qsizetype count = 8 + 4 + 12, first = count + 4, width = first + 14, ratio = width + 8, format = ratio + 8,
                    offset = format + 4;
    ASSERT_EQ(good.size(), 8 + 16 + 4 + 2 * (4 + 4 + 4 + 8 + 4 + 8) + 10 + 9 + 4 * (30 * 20 + 12 * 12));
    ASSERT_EQ(good.mid(first + 4, 10), QByteArray("pic:ground"));
    const auto with = [&good](qsizetype at, auto value) { return drawn::withValue(good, at, value); };
    const std::vector<std::pair<const char*, QByteArray>> damaged{
        {"empty", QByteArray()},
        {"magic only", good.left(8)},
        {"cut in the header", good.left(first + 7)},
        {"cut in the pixels", good.left(good.size() - 1)},
        {"another magic", with(0, uint8_t('X'))},
        {"another build", with(8 + 4 + 11, uint8_t('e'))},
        {"build longer than the file", with(8, uint32_t(0x7fffffff))},
        {"too many pictures", with(count, uint32_t(1000000))},
        {"more pictures than written", with(count, uint32_t(3))},
        {"key longer than the file", with(first, uint32_t(0xffffffff))},
        {"no width", with(width, int32_t(0))},
        {"negative width", with(width, int32_t(-30))},
        {"width past the bound", with(width, int32_t(1 << 20))},
        {"wider than its pixels", with(width, int32_t(3000))},
        {"ratio of nothing", with(ratio, 0.0)},
        {"ratio not a number", with(ratio, std::nan(""))},
        {"not 32-bit pixels", with(format, uint32_t(QImage::Format_Indexed8))},
        {"offset past the end", with(offset, uint64_t(good.size()))},
        {"offset wrapping round", with(offset, ~uint64_t(0) - 10)},
    };
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        drawn::overwrite(file, bytes);
        EXPECT_TRUE(qt::drawn_file::read(file, drawn::Build).empty());
        drawn::Drawn later;
        later.pictures.serve(qt::drawn_file::read(file, drawn::Build));
        EXPECT_EQ(later.pictures.pixmap("pic:ground", QSize(30, 20)).toImage(), drawn::drawnGround(QSize(30, 20)).toImage());
        EXPECT_EQ(later.times, 1);
    }
    drawn::overwrite(file, good);
    EXPECT_TRUE(qt::drawn_file::read(file, "1.0/0123abce").empty());
    EXPECT_TRUE(qt::drawn_file::read(file, "1.1/0123abcd").empty());
    EXPECT_TRUE(qt::drawn_file::read(dir.filePath(QStringLiteral("missing")), drawn::Build).empty());
    EXPECT_TRUE(qt::drawn_file::read(dir.path(), drawn::Build).empty());
    EXPECT_EQ(qt::drawn_file::read(file, drawn::Build).size(), 2u);
    // Any one byte of the header changed: passed over or read within bounds, never a crash.
    for (qsizetype at = 0; at < offset + 8; ++at)
        for (const uint8_t value : {uint8_t(0), uint8_t(0x7f), uint8_t(0xff)}) {
            drawn::overwrite(file, with(at, value));
            for (const qt::DrawnPixels& p : qt::drawn_file::read(file, drawn::Build)) {
                EXPECT_EQ(p.image.size(), p.picture.pixels);
                EXPECT_LE(4LL * p.image.width() * p.image.height(), good.size());
            }
        }
}

// The program's own build key: the same through a run, naming its version.
TEST(DrawnFile, TheBuildKeyNamesTheVersionAndTheExecutable)
{
    const std::string key = qt::drawn_file::buildKey("2.5");
    EXPECT_EQ(key, qt::drawn_file::buildKey("2.5"));
    EXPECT_TRUE(key.starts_with("2.5/"));
    EXPECT_GT(key.size(), 4u + 8u);
    EXPECT_NE(key, qt::drawn_file::buildKey("2.6"));
}

// The same table of damaged files, through the cache a run opens: each is passed over as a
// whole, the pictures are drawn as if there were none, and the run writes the file anew.
TEST(DrawnFile, ADamagedCacheIsPassedOverAndWrittenAnew)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = drawn::writtenFile(dir, 1.0);
    const QByteArray good = drawn::bytesOf(file);
    const qsizetype count = 8 + 4 + 12, first = count + 4, width = first + 14, offset = width + 4 + 4 + 8 + 4;
    const auto with = [&good](qsizetype at, auto value) { return drawn::withValue(good, at, value); };
    const std::vector<std::pair<const char*, QByteArray>> damaged{
        {"empty", QByteArray()},
        {"cut in the header", good.left(first + 7)},
        {"cut in the pixels", good.left(good.size() - 1)},
        {"another build", with(8 + 4 + 11, uint8_t('e'))},
        {"more pictures than written", with(count, uint32_t(3))},
        {"wider than its pixels", with(width, int32_t(3000))},
        {"offset past the end", with(offset, uint64_t(good.size()))},
        {"not a drawn file", QByteArray(4096, 'x')},
    };
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        drawn::overwrite(file, bytes);
        {
            drawn::Drawn run;
            const qt::DrawnCache cache(run.pictures, file, drawn::Build);
            EXPECT_EQ(run.pictures.pixmap("pic:ground", QSize(30, 20)).toImage(), drawn::drawnGround(QSize(30, 20)).toImage());
            EXPECT_EQ(run.times, 1);
            EXPECT_FALSE(run.pictures.wasServed({"pic:ground", QSize(30, 20), 1.0}));
        }
        const auto written = qt::drawn_file::read(file, drawn::Build);
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(written[0].picture, (qt::DrawnPicture{"pic:ground", QSize(30, 20), 1.0}));
    }
}

// The pixels are read from the file the list came from when the picture is first asked for: a
// file written over meanwhile changes nothing, and pixels gone by then are drawn.
TEST(DrawnFile, APicturesPixelsComeFromTheFileItsListCameFrom)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = drawn::writtenFile(dir, 1.0);
    drawn::Drawn later, fresh;
    const std::vector<qt::DrawnPicture> listed = later.pictures.serveFile(file, drawn::Build);
    ASSERT_EQ(listed.size(), 2u);
    // Another file in its place, as another copy writes one: the open file is still read.
    ASSERT_TRUE(qt::drawn_file::write(file, drawn::Build, {}));
    EXPECT_EQ(later.pictures.pixmap("pic:ground", QSize(30, 20)).toImage(),
              fresh.pictures.pixmap("pic:ground", QSize(30, 20)).toImage());
    EXPECT_EQ(later.times, 0);
    // Cut short under the reader: what it can no longer read is drawn.
    drawn::Drawn cut;
    const QString second = drawn::writtenFile(dir, 1.0);
    ASSERT_EQ(cut.pictures.serveFile(second, drawn::Build).size(), 2u);
    ASSERT_EQ(::truncate(QFile::encodeName(second).constData(), 40), 0);
    EXPECT_EQ(cut.pictures.pixmap("pic:solid", QSize(12, 12)).toImage(),
              fresh.pictures.pixmap("pic:solid", QSize(12, 12)).toImage());
    EXPECT_EQ(cut.times, 1);
    EXPECT_FALSE(cut.pictures.wasServed({"pic:solid", QSize(12, 12), 1.0}));
}

// A run writes the pictures it drew, then those the file held; a later run of the same key takes
// them from the file, draws none and leaves the file as it is; a run under another key (another
// build, other fonts) draws them again, and so does one at another ratio, which adds its own.
TEST(DrawnFile, WhatARunDrewIsServedToTheNextRunsOfItsKey)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("drawn-1.0"));
    const auto run = [&file](const std::string& key, qreal ratio, bool showMore) {
        drawn::Drawn c;
        const qt::DrawnCache cache(c.pictures, file, key);
        c.pictures.pixmap("pic:ground", QSize(30, 20), ratio);
        c.pictures.pixmap("pic:solid", QSize(12, 12), ratio);
        if (showMore)
            c.pictures.pixmap("pic:solid", QSize(40, 40), ratio);
        return c.times;
    };
    const auto inode = [&file] {
        struct stat st {};
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const auto listed = [&file](const std::string& key) {
        std::vector<qt::DrawnPicture> pictures;
        for (const qt::DrawnPixels& p : qt::drawn_file::read(file, key))
            pictures.push_back(p.picture);
        return pictures;
    };
    const std::string fontsKey = drawn::Build + "/fonts-a", otherFonts = drawn::Build + "/fonts-b";
    EXPECT_EQ(run(fontsKey, 1.0, false), 2);
    EXPECT_EQ(listed(fontsKey), (std::vector<qt::DrawnPicture>{{"pic:ground", QSize(30, 20), 1.0},
                                                               {"pic:solid", QSize(12, 12), 1.0}}));
    const auto first = inode();
    EXPECT_EQ(run(fontsKey, 1.0, false), 0);
    EXPECT_EQ(inode(), first);
    // One more picture: written first, the others after it, served as they were.
    EXPECT_EQ(run(fontsKey, 1.0, true), 1);
    EXPECT_NE(inode(), first);
    EXPECT_EQ(listed(fontsKey), (std::vector<qt::DrawnPicture>{{"pic:solid", QSize(40, 40), 1.0},
                                                               {"pic:ground", QSize(30, 20), 1.0},
                                                               {"pic:solid", QSize(12, 12), 1.0}}));
    EXPECT_EQ(run(fontsKey, 1.0, true), 0);
    // Another screen's scale: its own pixels, drawn and added.
    EXPECT_EQ(run(fontsKey, 2.0, false), 2);
    EXPECT_EQ(listed(fontsKey).size(), 5u);
    EXPECT_EQ(run(fontsKey, 2.0, false), 0);
    // Other fonts, then another build: nothing is taken, all is drawn and the file is theirs.
    for (const std::string& other : {otherFonts, std::string("1.1/0123abcd/fonts-a")}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(run(other, 1.0, false), 2);
        EXPECT_TRUE(listed(fontsKey).empty());
        EXPECT_EQ(listed(other).size(), 2u);
    }
    // Nowhere to keep it: drawn each time, nothing written.
    drawn::Drawn nowhere;
    {
        const qt::DrawnCache cache(nowhere.pictures, QString(), fontsKey);
        nowhere.pictures.pixmap("pic:ground", QSize(30, 20), 1.0);
    }
    EXPECT_EQ(nowhere.times, 1);
}
