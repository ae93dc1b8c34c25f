// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The launcher's pictures the build drew and compiled in: those a first run shows on a 1x
// screen, pixel for pixel as drawn now, and taken instead of drawn.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <algorithm>
#include <string>
#include <tuple>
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

std::vector<ui::qt::DrawnPixels> builtPictures()
{
    QFile built(QStringLiteral(":/built/launcher"));
    if (!built.open(QIODevice::ReadOnly))
        return {};
    return ui::qt::drawn_file::fromBytes(built.readAll(), ui::qt::drawn_file::builtKey(vantorel::Version));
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
};

std::vector<ui::qt::DrawnPicture> sorted(std::vector<ui::qt::DrawnPicture> pictures)
{
    std::sort(pictures.begin(), pictures.end(), [](const auto& a, const auto& b) {
        return std::tuple(a.key, a.pixels.width(), a.pixels.height(), a.ratio) <
               std::tuple(b.key, b.pixels.width(), b.pixels.height(), b.ratio);
    });
    return pictures;
}

}  // namespace

// What the build drew is what the launcher shows now, each picture as it draws now.
TEST(BuiltPictures, AreTheLaunchersPicturesAsDrawnNow)
{
    const std::vector<ui::qt::DrawnPixels> built = builtPictures();
    ASSERT_FALSE(built.empty());
    std::vector<ui::qt::DrawnPicture> listed;
    for (const ui::qt::DrawnPixels& p : built)
        listed.push_back(p.picture);

    ui::qt::PictureRegistry drawing;
    artwork::registerAll(drawing);
    Launcher launcher(drawing);
    EXPECT_EQ(sorted(drawing.asked()), sorted(listed));
    for (const ui::qt::DrawnPixels& p : built) {
        SCOPED_TRACE(p.picture.key);
        EXPECT_EQ(p.picture.ratio, 1.0);
        QImage now = drawing.pixmap(p.picture.key, p.picture.pixels, p.picture.ratio).toImage();
        now.convertTo(p.image.format());
        EXPECT_EQ(now, p.image);
    }
}

// A first run takes every picture its launcher shows from what the build drew, and draws none.
TEST(BuiltPictures, AFirstRunTakesThemAndDrawsNone)
{
    ui::qt::PictureRegistry pictures;
    artwork::registerAll(pictures);
    pictures.serve(builtPictures());
    Launcher launcher(pictures);
    ASSERT_FALSE(pictures.asked().empty());
    for (const ui::qt::DrawnPicture& p : pictures.asked())
        EXPECT_TRUE(pictures.wasServed(p)) << p.key;
}

// Another version's key, or bytes that are no such file, give nothing.
TEST(BuiltPictures, AreTakenOnlyUnderThisVersionsKey)
{
    QFile built(QStringLiteral(":/built/launcher"));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    const QByteArray bytes = built.readAll();
    EXPECT_FALSE(ui::qt::drawn_file::fromBytes(bytes, ui::qt::drawn_file::builtKey(vantorel::Version)).empty());
    EXPECT_TRUE(ui::qt::drawn_file::fromBytes(bytes, ui::qt::drawn_file::builtKey("0.0")).empty());
    EXPECT_TRUE(ui::qt::drawn_file::fromBytes(bytes, ui::qt::drawn_file::buildKey(vantorel::Version)).empty());
    EXPECT_TRUE(ui::qt::drawn_file::fromBytes(bytes.left(bytes.size() - 1), ui::qt::drawn_file::builtKey(vantorel::Version)).empty());
    EXPECT_TRUE(ui::qt::drawn_file::fromBytes(QByteArray(), ui::qt::drawn_file::builtKey(vantorel::Version)).empty());
}
