// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures the build drew and compiled in: those the windows show on a 1x screen when they
// first open, pixel for pixel as drawn now, and taken instead of drawn; and those a run draws,
// kept for the next runs of its key.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "app/artwork.h"
#include "app/windows.h"
#include "ui/desktop.h"
#include "ui/qt/binder.h"
#include "ui/qt/metrics.h"
#include "ui/qt/pictures.h"
#include "ui/qt/print_device.h"
#include "ui/qt/services.h"
#include "version.h"
#include "window_names.h"

namespace {

std::string builtKey()
{
    return ui::qt::drawn_file::builtKey(vantorel::Version) + '/' + artwork::fontsKey();
}

QByteArray builtBytes()
{
    QFile built(QStringLiteral(":/built/drawn"));
    return built.open(QIODevice::ReadOnly) ? built.readAll() : QByteArray();
}

std::vector<ui::qt::DrawnPixels> builtPictures()
{
    return ui::qt::drawn_file::fromBytes(builtBytes(), builtKey());
}

// The program's launcher on this (1x, offscreen) screen, its pictures from `pictures`.
struct Launcher {
    ui::qt::QtDialogs dialogs;
    ui::qt::QtClipboard clipboard;
    ui::qt::QtHelpViewer help{[](const QUrl&) { return false; }};
    ui::qt::QtPrintDevice printDevice;
    ui::qt::QtTextMetrics metrics;
    ui::Desktop desktop{ui::Services{dialogs, clipboard, printDevice, help, metrics}};
    ui::qt::Binder binder;
    explicit Launcher(ui::qt::PictureRegistry& pictures) : binder(desktop, pictures)
    {
        binder.quit = [] {};
        app::registerAllWindows(desktop);
        desktop.show(window::frmMain);
        binder.sync();
    }
    // Another window opened from the launcher, as its key opens it.
    void open(const char* name)
    {
        desktop.show(name);
        binder.sync();
    }
};

}  // namespace

// What the build drew is what the windows show now when they first open, each picture as it
// draws now.
TEST(BuiltPictures, AreTheWindowsPicturesAsDrawnNow)
{
    const std::vector<ui::qt::DrawnPixels> built = builtPictures();
    ASSERT_FALSE(built.empty());
    std::vector<ui::qt::DrawnPicture> listed;
    for (const ui::qt::DrawnPixels& p : built)
        listed.push_back(p.picture);

    ui::qt::PictureRegistry drawing;
    artwork::registerAll(drawing);
    Launcher launcher(drawing);
    for (const char* name : window::all)
        launcher.open(name);
    for (const ui::qt::DrawnPicture& p : drawing.asked())
        EXPECT_NE(std::find(listed.begin(), listed.end(), p), listed.end()) << p.key;
    for (const ui::qt::DrawnPixels& p : built) {
        SCOPED_TRACE(p.picture.key);
        EXPECT_EQ(p.picture.ratio, 1.0);
        QImage now = drawing.pixmap(p.picture.key, p.picture.pixels, p.picture.ratio).toImage();
        now.convertTo(p.image.format());
        EXPECT_EQ(now, p.image);
    }
}

// A first run takes every picture its windows show from what the build drew, and draws none.
TEST(BuiltPictures, AFirstRunTakesThemAndDrawsNone)
{
    const QByteArray bytes = builtBytes();
    ui::qt::PictureRegistry pictures;
    artwork::registerAll(pictures);
    ASSERT_FALSE(pictures.serveBytes(reinterpret_cast<const uchar*>(bytes.constData()), size_t(bytes.size()), builtKey())
                     .empty());
    Launcher launcher(pictures);
    launcher.open(window::KavoCalc);
    ASSERT_FALSE(pictures.asked().empty());
    for (const ui::qt::DrawnPicture& p : pictures.asked())
        EXPECT_TRUE(pictures.wasServed(p)) << p.key;
    EXPECT_TRUE(pictures.drawnHere().empty());
}

// Another version's key or other fonts', or bytes that are no such file, give nothing.
TEST(BuiltPictures, AreTakenOnlyUnderThisVersionsAndFontsKey)
{
    const QByteArray bytes = builtBytes();
    const std::string fonts = '/' + artwork::fontsKey();
    EXPECT_FALSE(ui::qt::drawn_file::fromBytes(bytes, builtKey()).empty());
    EXPECT_TRUE(ui::qt::drawn_file::fromBytes(bytes, ui::qt::drawn_file::builtKey("0.0") + fonts).empty());
    EXPECT_TRUE(ui::qt::drawn_file::fromBytes(bytes, ui::qt::drawn_file::builtKey(vantorel::Version)).empty());
    EXPECT_TRUE(ui::qt::drawn_file::fromBytes(bytes, ui::qt::drawn_file::builtKey(vantorel::Version) + "/other").empty());
    EXPECT_TRUE(ui::qt::drawn_file::fromBytes(bytes, ui::qt::drawn_file::buildKey(vantorel::Version) + fonts).empty());
    EXPECT_TRUE(ui::qt::drawn_file::fromBytes(bytes.left(bytes.size() - 1), builtKey()).empty());
    EXPECT_TRUE(ui::qt::drawn_file::fromBytes(QByteArray(), builtKey()).empty());
}

// The fonts' key is the same through a run, and of a bounded length whatever the styles.
TEST(BuiltPictures, TheFontsKeyIsSteady)
{
    const std::string key = artwork::fontsKey();
    EXPECT_EQ(key, artwork::fontsKey());
    EXPECT_EQ(key.size(), 40u);
}

// A run draws what the build did not (the windows at another scale, or the build's under other
// fonts); a later run of the same key takes every picture from what it kept and draws none.
TEST(BuiltPictures, WhatARunDrawsALaterRunTakes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("drawn-test"));
    const std::string key = ui::qt::drawn_file::buildKey(vantorel::Version) + '/' + artwork::fontsKey();
    const auto run = [&file](const std::string& key) {
        ui::qt::PictureRegistry pictures;
        artwork::registerAll(pictures);
        std::vector<ui::qt::DrawnPicture> drawn;
        {
            const ui::qt::DrawnCache cache(pictures, file, key);
            Launcher launcher(pictures);
            launcher.open(window::KavoCalc);
            launcher.open(window::frmAbout);
            drawn = pictures.drawnHere();
            for (const ui::qt::DrawnPicture& p : pictures.asked())
                EXPECT_NE(pictures.wasServed(p), std::find(drawn.begin(), drawn.end(), p) != drawn.end()) << p.key;
        }
        return drawn.size();
    };
    const size_t first = run(key);
    EXPECT_GT(first, 20u);
    EXPECT_EQ(run(key), 0u);
    EXPECT_EQ(run(key + "x"), first);
    EXPECT_EQ(run(key + "x"), 0u);
}
