// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a first run on a 1x screen of 96 dots per inch would otherwise draw as its windows open,
// drawn at build time for the program to compile in:
//   vantorel_builder DRAWN
// DRAWN: the pictures each window shows when it first opens, as drawn, in the drawn_file form
// and under the key of the build's fonts; a first run on such a screen with those fonts takes
// them as a later run takes its own.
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: vantorel_builder DRAWN\n");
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
    app::registerAllWindows(desktop);
    desktop.show(window::frmMain);
    binder.sync();
    // Then the calculator, the window opened most. Its load brings the launcher to the front,
    // which the offscreen platform cannot do and says so: the launcher, drawn already, opens
    // with it instead.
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
    const QString drawn = QString::fromLocal8Bit(argv[1]);
    if (!ui::qt::drawn_file::write(drawn, ui::qt::drawn_file::builtKey(vantorel::Version) + '/' + artwork::fontsKey(),
                                   pictures.pixelsOf(pictures.asked()))) {
        std::fprintf(stderr, "vantorel_builder: cannot write %s\n", qPrintable(drawn));
        return 1;
    }
    return 0;
}
