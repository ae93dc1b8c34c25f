// The program: Qt's application, the desktop with the Qt services, and the first window.
#include <QApplication>
#include <memory>

#include "ui/desktop.h"
#include "ui/qt/binder.h"
#include "ui/qt/metrics.h"
#include "ui/qt/pictures.h"
#include "ui/qt/print_device.h"
#include "ui/qt/services.h"

namespace {

// Stands in for the launcher until it is wired here.
class frmMain : public ui::Form {
public:
    explicit frmMain(ui::Desktop& desktop) : Form(desktop, "frmMain")
    {
        setCaption("Vantorel");
        setClientSize(6570, 1095);
        setLeft(5910);
        setTop(180);
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    // Windows are placed in twips on the screen; under Wayland only XWayland lets a program
    // place its own windows.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantorel"));

    ui::qt::QtDialogs dialogs;
    ui::qt::QtClipboard clipboard;
    ui::qt::QtHelpViewer help;
    ui::qt::QtPrintDevice printDevice;
    ui::qt::QtTextMetrics metrics;
    ui::qt::PictureRegistry pictures;
    // The desktop flushes a page left in the printer when it goes, after the binder.
    ui::Desktop desktop(ui::Services{dialogs, clipboard, printDevice, help, metrics});
    ui::qt::Binder binder(desktop, pictures);

    desktop.registerForm("frmMain", [](ui::Desktop& d) { return std::make_unique<frmMain>(d); });
    desktop.show("frmMain");
    binder.sync();
    return app.exec();
}
