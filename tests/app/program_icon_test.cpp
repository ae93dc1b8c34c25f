// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every kind of window the program builds carries its icon: the launcher, a calculator, a
// message box, the help window and the print preview, built as main builds them once it has
// given the application its icon. No icon theme is found here, so the icon is the one the
// build drew.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "app/artwork.h"
#include "app/desktop_identity.h"
#include "app/windows.h"
#include "shell/frmMain.h"
#include "support/test_desktop.h"
#include "ui/desktop.h"
#include "ui/qt/binder.h"
#include "ui/qt/help_window.h"
#include "ui/qt/metrics.h"
#include "ui/qt/pictures.h"
#include "ui/qt/print_device.h"
#include "ui/qt/services.h"
#include "window_names.h"

namespace {

const std::vector<int> WindowSizes{VANTOREL_WINDOW_ICON_SIZES};

// The window's icon at every size a window carries is the build's drawing, pixel for pixel.
testing::AssertionResult carriesTheBuiltIcon(const QWidget* window)
{
    if (!window)
        return testing::AssertionFailure() << "no window";
    const QIcon icon = window->windowIcon();
    if (icon.isNull())
        return testing::AssertionFailure() << "no icon";
    for (const int size : WindowSizes) {
        const QString file = QStringLiteral(VANTOREL_ICONS_DIR "/%1x%1/apps/" VANTOREL_APP_ID ".png").arg(size);
        const QImage built = QImage(file).convertToFormat(QImage::Format_ARGB32);
        if (built.isNull())
            return testing::AssertionFailure() << "cannot read " << file.toStdString();
        if (icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32) != built)
            return testing::AssertionFailure() << "the icon at " << size << " pixels is not the one drawn";
    }
    return testing::AssertionSuccess();
}

class ProgramIcon : public ::testing::Test {
protected:
    ProgramIcon()
    {
        binder.quit = [] {};
        artwork::registerAll(pictures);
        app::registerAllWindows(desktop);
    }

    ui::qt::QtDialogs dialogs;
    testsupport::MemoryClipboard clipboard;
    ui::qt::QtHelpViewer help{[](const QUrl&) { return false; }, &dialogs};
    ui::qt::QtPrintDevice printDevice{QStringLiteral("Vantorel-no-such-queue")};
    ui::qt::QtTextMetrics metrics;
    ui::qt::PictureRegistry pictures;
    ui::Desktop desktop{ui::Services{dialogs, clipboard, printDevice, help, metrics}};
    ui::qt::Binder binder{desktop, pictures};
};

TEST_F(ProgramIcon, TheLauncherAndACalculator)
{
    desktop.show(window::frmMain);
    desktop.show(window::KavoCalc);
    binder.sync();
    for (const char* name : {window::frmMain, window::KavoCalc}) {
        SCOPED_TRACE(name);
        const ui::Form* form = desktop.form(name);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(carriesTheBuiltIcon(binder.window(*form)));
    }
}

TEST_F(ProgramIcon, AMessageBoxOverTheLauncher)
{
    desktop.show(window::frmMain);
    binder.sync();
    binder.window(*desktop.form(window::frmMain))->activateWindow();
    testing::AssertionResult seen = testing::AssertionFailure() << "no message box came up";
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = carriesTheBuiltIcon(box);
        box->reject();
    });
    dialogs.MsgBox(ui::Message{"Seen?", "Vantorel", ui::MsgIcon::Information});
    EXPECT_TRUE(seen);
}

TEST_F(ProgramIcon, TheHelpWindow)
{
    desktop.show(window::frmMain);
    binder.sync();
    ASSERT_TRUE(help.open(desktop.form<shell::frmMain>(window::frmMain)->oleHelp.Document()));
    EXPECT_TRUE(carriesTheBuiltIcon(help.window()));
}

TEST_F(ProgramIcon, ThePrintPreview)
{
    const std::unique_ptr<QDialog> preview = printDevice.previewOf(ui::Document{{ui::Page{}}});
    ASSERT_NE(preview, nullptr) << "the print system could not be loaded";
    EXPECT_TRUE(carriesTheBuiltIcon(preview.get()));
}

}  // namespace

int main(int argc, char** argv)
{
    // No icon theme of the machine's: one installed there could be an older drawing.
    qputenv("XDG_DATA_HOME", "/nonexistent");
    qputenv("XDG_DATA_DIRS", "/nonexistent");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app::setWindowIcons();  // as the program does once its first window is drawn
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
