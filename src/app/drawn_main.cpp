// Draws the launcher's pictures as a first run on a 1x screen of 96 dots per inch shows them,
// in the drawn_file form, for the build to compile in:
//   vantorel-drawn FILE
// A first run on such a screen then takes them as a later run takes its own.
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char* scaling : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING"})
        qunsetenv(scaling);
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vantorel-drawn FILE\n");
        return 2;
    }
    ui::qt::QtDialogs dialogs;
    ui::qt::QtClipboard clipboard;
    // Nothing is clicked here: no help page opens.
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
    const QString file = QString::fromLocal8Bit(argv[1]);
    if (!ui::qt::drawn_file::write(file, ui::qt::drawn_file::builtKey(vantorel::Version), pictures.pixelsOf(pictures.asked()))) {
        std::fprintf(stderr, "vantorel-drawn: cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}
