// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures the build drew for a first run: on a 1x screen, every picture a window asks for
// when it first opens is there, as drawn now; on a screen of another scale none is taken, and
// each is drawn at that screen's pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QResource>
#include <algorithm>
#include <string>
#include <vector>

#include "app/artwork.h"
#include "program_windows.h"
#include "ui/qt/pictures.h"
#include "version.h"
#include "window_names.h"

namespace {

class BuiltList : public testsupport::ProgramWindowsTest {};

TEST_F(BuiltList, HoldsEveryPictureTheWindowsShowWhenTheyFirstOpenOnA1xScreen)
{
    const QResource built(QStringLiteral(":/built/drawn"));
    ASSERT_TRUE(built.isValid());
    ASSERT_EQ(built.compressionAlgorithm(), QResource::NoCompression);
    ui::qt::PictureRegistry fromBuild;
    artwork::registerAll(fromBuild);
    const std::vector<ui::qt::DrawnPicture> listed = fromBuild.serveBytes(
        built.data(), size_t(built.size()), ui::qt::drawn_file::builtKey(vantorel::Version) + '/' + artwork::fontsKey());
    ASSERT_FALSE(listed.empty());

    for (const char* name : window::all)
        open(name);
    ASSERT_FALSE(pictures.asked().empty());
    for (const ui::qt::DrawnPicture& p : pictures.asked()) {
        SCOPED_TRACE(p.key + " " + std::to_string(p.pixels.width()) + "x" + std::to_string(p.pixels.height()) + " at " +
                     std::to_string(p.ratio));
        const bool held = std::find(listed.begin(), listed.end(), p) != listed.end();
        EXPECT_EQ(held, p.ratio == 1.0);
        if (!held)
            continue;
        const QImage taken = fromBuild.pixmap(p.key, p.pixels, p.ratio).toImage();
        EXPECT_TRUE(fromBuild.wasServed(p));
        QImage drawn = pictures.pixmap(p.key, p.pixels, p.ratio).toImage();
        drawn.convertTo(taken.format());
        EXPECT_EQ(taken, drawn);
    }
}

}  // namespace
