// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a first run on a 1x screen of 96 dots per inch would otherwise make before its windows
// need it, made at build time for the program to compile in:
//   vantorel_builder LAUNCHER SHOWN
// LAUNCHER: the launcher's pictures as drawn, in the drawn_file form; a first run on such a
// screen takes them as a later run takes its own. SHOWN: what each window shows when it first
// opens, the drawn pictures and the controls' fonts, in the form ui::qt::Predrawing reads; a
// first run, which has no list of its own yet, draws and loads them ahead of need.
#include <QApplication>
#include <QString>
#include <cstdio>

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

int main(int argc, char* argv[])
{
    // The pictures' sizes are then the controls' logical sizes, whatever the build's screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char* scaling : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING"})
        qunsetenv(scaling);
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: vantorel_builder LAUNCHER SHOWN\n");
        return 2;
    }
    ui::qt::QtDialogs dialogs;
    ui::qt::QtClipboard clipboard;
    // No help page opens here: it shows no drawn picture.
    ui::qt::QtHelpViewer help([](const QUrl&) { return false; });
    ui::qt::QtPrintDevice printDevice;
    ui::qt::QtTextMetrics metrics;
    ui::qt::PictureRegistry pictures;
    ui::Desktop desktop(ui::Services{dialogs, clipboard, printDevice, help, metrics});
    ui::qt::Binder binder(desktop, pictures);
    binder.quit = [] {};
    artwork::registerAll(pictures);
    // It only listens: with no list of its own it draws nothing ahead and writes nothing.
    ui::qt::Predrawing listening(pictures, {});
    app::registerAllWindows(desktop);
    desktop.show(window::frmMain);
    binder.sync();
    const QString launcher = QString::fromLocal8Bit(argv[1]);
    if (!ui::qt::drawn_file::write(launcher, ui::qt::drawn_file::builtKey(vantorel::Version),
                                   pictures.pixelsOf(pictures.asked()))) {
        std::fprintf(stderr, "vantorel_builder: cannot write %s\n", qPrintable(launcher));
        return 1;
    }
    // Then the calculator, the window opened most: a first run draws in this order. Its load
    // brings the launcher to the front, which the offscreen platform cannot do and says so: the
    // launcher, drawn already, opens with it instead.
    desktop.unload(*desktop.existing(window::frmMain));
    desktop.show(window::KavoCalc);
    binder.sync();
    for (const char* name : window::all) {
        // A window open already would only come to the front.
        if (const ui::Form* open = desktop.existing(name); open && open->Loaded())
            continue;
        desktop.show(name);
        binder.sync();
    }
    QCoreApplication::processEvents();
    const QString shown = QString::fromLocal8Bit(argv[2]);
    if (!ui::qt::Predrawing::write(shown, listening.shown())) {
        std::fprintf(stderr, "vantorel_builder: cannot write %s\n", qPrintable(shown));
        return 1;
    }
    return 0;
}
