// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The launcher's pictures kept on disk as drawn: served from the file, each is the picture the
// artwork draws, on a 1x screen and a 2x one.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <vector>

#include "app/artwork.h"
#include "program_windows.h"
#include "shell/frmMain.h"
#include "ui/qt/pictures.h"

namespace {

class DrawnLauncher : public testsupport::ProgramWindowsTest {};

TEST_F(DrawnLauncher, EachPictureFromTheFileIsTheOneDrawnAtRatiosOneAndTwo)
{
    show<shell::frmMain>();
    // The launcher's picture buttons, its help area and its icons.
    const std::vector<ui::qt::DrawnPicture> shown = pictures.asked();
    ASSERT_EQ(shown.size(), 8u);
    const std::string build = ui::qt::drawn_file::buildKey("test");
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("drawn-test"));
        ui::qt::PictureRegistry first, fresh, later;
        for (ui::qt::PictureRegistry* r : {&first, &fresh, &later})
            artwork::registerAll(*r);
        // The launcher's windows on this screen are at ratio 1: the logical size is the pixels'.
        for (const ui::qt::DrawnPicture& p : shown)
            first.pixmap(p.key, p.pixels, ratio);
        ASSERT_TRUE(ui::qt::drawn_file::write(file, build, first.pixelsOf(first.asked())));
        const auto read = ui::qt::drawn_file::read(file, build);
        ASSERT_EQ(read.size(), shown.size());
        later.serve(read);
        for (const ui::qt::DrawnPicture& p : shown) {
            SCOPED_TRACE(p.key);
            const QPixmap served = later.pixmap(p.key, p.pixels, ratio);
            const QPixmap drawn = fresh.pixmap(p.key, p.pixels, ratio);
            EXPECT_TRUE(later.wasServed({p.key, p.pixels * ratio, ratio}));
            EXPECT_FALSE(fresh.wasServed({p.key, p.pixels * ratio, ratio}));
            EXPECT_EQ(served.size(), p.pixels * ratio);
            EXPECT_EQ(served.devicePixelRatio(), drawn.devicePixelRatio());
            EXPECT_EQ(served.hasAlphaChannel(), drawn.hasAlphaChannel());
            EXPECT_EQ(served.toImage(), drawn.toImage());
        }
    }
}

}  // namespace
