// The program: Qt's application, the desktop with the Qt services, the windows and the launcher.
#include <QApplication>
#include <memory>

#include "app/artwork.h"
#include "app/print_check.h"
#include "app/startup_marks.h"
#include "app/windows.h"
#include "ui/desktop.h"
#include "ui/qt/binder.h"
#include "ui/qt/metrics.h"
#include "ui/qt/pictures.h"
#include "ui/qt/print_device.h"
#include "ui/qt/services.h"
#include "ui/qt/widgets.h"
#include "window_names.h"

int main(int argc, char* argv[])
{
    // Windows are placed in twips on the screen; under Wayland only XWayland lets a program
    // place its own windows.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    ui::qt::preferSocketPixels();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantorel"));
    app::StartupMarks::installWhenAsked(app);

    ui::qt::QtDialogs dialogs;
    ui::qt::QtClipboard clipboard;
    ui::qt::QtHelpViewer help;
    ui::qt::QtPrintDevice printDevice;
    ui::qt::QtTextMetrics metrics;
    ui::qt::PictureRegistry pictures;
    // The desktop flushes a page left in the printer when it goes, after the binder.
    ui::Desktop desktop(ui::Services{dialogs, clipboard, printDevice, help, metrics});
    ui::qt::Binder binder(desktop, pictures);

    artwork::registerAll(pictures);
    app::registerAllWindows(desktop);
    desktop.show(window::frmMain);
    binder.sync();
    app::PrintCheck::runWhenAsked(metrics);
    return app.exec();
}
