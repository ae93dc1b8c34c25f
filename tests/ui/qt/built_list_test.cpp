// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The build's list of what each window shows when it first opens: a first run that draws it
// ahead finds every picture a window then asks for drawn, at this screen's scale. (The fonts
// follow the text's measures, which the test desktop fixes otherwise than Qt measures them.)
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include "app/artwork.h"
#include "program_windows.h"
#include "ui/qt/pictures.h"
#include "window_names.h"

namespace {

class BuiltList : public testsupport::ProgramWindowsTest {};

TEST_F(BuiltList, HoldsEveryPictureTheWindowsShowWhenTheyFirstOpen)
{
    const QString builtList = QStringLiteral(":/built/shown");
    const ui::qt::ShownBefore built = ui::qt::Predrawing::read(builtList);
    ASSERT_FALSE(built.pictures.empty());
    ASSERT_FALSE(built.fonts.empty());
    ui::qt::PictureRegistry ahead;
    artwork::registerAll(ahead);
    // As a first run has it: no list of the user's.
    ui::qt::Predrawing predrawing(ahead, {}, {}, {}, builtList);
    predrawing.start();
    QElapsedTimer waited;
    waited.start();
    while (!predrawing.finished() && waited.elapsed() < 20000)
        QCoreApplication::processEvents();
    ASSERT_TRUE(predrawing.finished());
    EXPECT_EQ(predrawing.loaded(), static_cast<int>(built.fonts.size()));

    for (const char* name : window::all)
        open(name);
    ASSERT_FALSE(pictures.asked().empty());
    for (const ui::qt::DrawnPicture& p : pictures.asked())
        EXPECT_TRUE(ahead.isKept(p)) << p.key << " " << p.pixels.width() << "x" << p.pixels.height() << " at "
                                     << p.ratio;
}

}  // namespace
