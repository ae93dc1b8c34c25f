// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program: Qt's application, the desktop with the Qt services, the windows and the launcher.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QResource>
#include <QSessionManager>
#include <ctime>
#include <memory>

#include "app/activation.h"
#include "app/artwork.h"
#include "app/command_line.h"
#include "app/desktop_identity.h"
#include "app/end_signals.h"
#include "app/kept_timing.h"
#include "app/kept_work.h"
#include "app/message_marks.h"
#include "app/opening_first.h"
#include "app/print_check.h"
#include "app/single_instance.h"
#include "app/startup_marks.h"
#include "app/windows.h"
#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/qt/binder.h"
#include "ui/qt/figures_out.h"
#include "ui/qt/metrics.h"
#include "ui/qt/pictures.h"
#include "ui/qt/print_device.h"
#include "ui/qt/services.h"
#include "ui/qt/worker.h"
#include "ui/qt/widgets.h"
#include "version.h"
#include "window_names.h"

int main(int argc, char* argv[])
{
    const app::CommandLine commandLine = app::readCommandLine(argc, argv);
    if (commandLine.action != app::CommandLine::Action::Run)
        return app::answer(commandLine, argv);

    // Windows are placed in twips on the screen; under Wayland only XWayland lets a program
    // place its own windows.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    // As it starts, Qt looks in the session's runtime folder (for a sandbox's mark) and warns on
    // the terminal when none is named, as on a start without a session (over ssh, under su).
    // The program's own private folder, where a second start's socket is then, stands in.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        if (const QString own = app::socketFolder({}, QDir::tempPath()); !own.isEmpty())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(own));

    ui::qt::preferSocketPixels();
    const QString x11Display = app::x11DisplayOf(argc, argv, qEnvironmentVariable("DISPLAY"));
    // Read before the toolkit, whose X platform takes the start-up id out of the environment.
    const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID"), activationToken = qgetenv("XDG_ACTIVATION_TOKEN");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantorel"));
    app::StartupMarks::installWhenAsked(app);
    app::MessageMarks::installWhenAsked(app);

    // A second start hands its arguments and the desktop's token to the running program and
    // ends. A check of the installed program is no user's start: it neither hands over nor is
    // handed to.
    app::SingleInstance single;
    const app::HandOver handOver{QCoreApplication::arguments().mid(1),
                                 app::launchTokenFor(QGuiApplication::platformName(), startupId, activationToken)};
    if (!qEnvironmentVariableIsSet("VANTOREL_PRINT_CHECK") &&
        single.claim(app::socketPathForThisRun(x11Display), handOver) == app::SingleInstance::Outcome::HandedOver)
        return 0;
    // Only a start that shows windows names itself to the desktop.
    app::presentToDesktop();

    app::OpeningFirst openingFirst(app);
    ui::qt::QtDialogs dialogs;
    ui::qt::QtClipboard clipboard;
    ui::qt::QtHelpViewer help;
    ui::qt::QtPrintDevice printDevice;
    ui::qt::QtTextMetrics metrics;
    ui::qt::PictureRegistry pictures;
    // The desktop flushes a page left in the printer when it goes, after the binder.
    ui::qt::QtWorker worker;
    ui::qt::QtFileChooser files;
    ui::qt::QtPictures figures;
    const char decimal = QLocale().decimalPoint() == QStringLiteral(",") ? ',' : '.';
    ui::Desktop desktop(ui::Services{dialogs, clipboard, printDevice, help, metrics, &worker, &files, &figures, decimal});
    ui::qt::Binder binder(desktop, pictures);

    artwork::registerAll(pictures);
    // The pictures as drawn: on a 1x screen of 96 dots per inch, a first run finds those the
    // windows show when they first open as the build drew them; otherwise, as an earlier run
    // drew them on this system. Only what a window's frame shows is drawn, as it opens.
    const std::string fonts = artwork::fontsKey();
    if (const QResource built(QStringLiteral(":/built/drawn")); built.isValid() && built.compressionAlgorithm() == QResource::NoCompression)
        pictures.serveBytes(built.data(), size_t(built.size()),
                            ui::qt::drawn_file::builtKey(vantorel::Version) + '/' + fonts);
    const ui::qt::DrawnCache drawnCache(pictures, ui::qt::drawn_file::fileFor(vantorel::Version),
                                        ui::qt::drawn_file::buildKey(vantorel::Version) + '/' + fonts);
    app::registerAllWindows(desktop);
    desktop.show(window::frmMain);
    binder.sync();
    app::Welcome welcome(desktop, binder);
    single.onArrival = [&welcome](const app::HandOver& handOver) { welcome(handOver); };

    // The work of the last run comes back before the user can open a window; afterwards it is
    // written within a second of each change the user makes, and at the end.
    app::KeptWork work(desktop, kept::stateFolder(), commandLine.fresh);
    // A signal or the session's end writes the work at once, as it stands, even while a
    // message box waits for an answer; a signal then ends the run the normal way, with 0: the
    // program did as it was asked and nothing failed.
    app::EndSignals endSignals([&work] {
        // Leaving first: a message the save may give then waits for no answer either.
        QCoreApplication::exit(0);
        work.saveIfChanged();
    });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, [&work](QSessionManager&) { work.saveIfChanged(); });
    work.start(std::time(nullptr));
    binder.sync();
    // Saves after input and, after a failed one, again without input; from now on the user is
    // at work, and messages about it wait for a quiet moment.
    app::KeptTiming keptTiming(app, work, dialogs, binder);

    app::PrintCheck::runWhenAsked(metrics);
    // A signal during the start's message box has already ended the run.
    const int result = endSignals.received() ? 0 : app.exec();
    work.saveIfChanged();
    // Messages still waiting open now, with no window left to type into; after a signal
    // nobody waits to read them, and the next start tells what this copy's user was owed.
    if (!endSignals.received()) {
        keptTiming.messages.flush();
        work.saveIfChanged();  // what was told, so that no start tells it again
    }
    return result;
}
