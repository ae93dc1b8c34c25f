// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A print server that takes the connection and never answers holds up no window. Each printing
// window's Print and Yes, on the desktop's default printer, ends in the preview with the
// message that the server does not answer, soon after the deadline, the window repainting all
// the while; the preview holds every page. Two such servers: a socket that takes connections
// and reads nothing, and a private scheduler stopped with SIGSTOP.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QAction>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "calc/calc_keys.h"
#include "calc/windows.h"
#include "equations/frmEqtns.h"
#include "equations/windows.h"
#include "finance/annuity.h"
#include "finance/bond.h"
#include "finance/gye.h"
#include "finance/lease.h"
#include "finance/loan.h"
#include "finance/present.h"
#include "finance/windows.h"
#include "shell/windows.h"
#include "statistics/frmStatistics.h"
#include "statistics/windows.h"
#include "sumchart/KavoSum.h"
#include "sumchart/windows.h"
#include "support/engine_access.h"
#include "support/test_desktop.h"
#include "ui/input.h"
#include "ui/qt/binder.h"
#include "ui/qt/metrics.h"
#include "ui/qt/pictures.h"
#include "ui/qt/print_calls.h"
#include "ui/qt/print_device.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using ui::PaperDevice;
using ui::qt::PrintCalls;

// The message comes with the deadline; the margin is a loaded sanitizer build's, far below the
// minute a silent server held a print up before.
constexpr auto Margin = 3s;

// A listening socket that takes every connection and never reads or answers, until it goes.
class MuteServer {
public:
    explicit MuteServer(const QString& path)
    {
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (listener_ < 0 || static_cast<size_t>(name.size()) >= sizeof address.sun_path || ::pipe(stop_) != 0)
            return;
        std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
        if (::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 64) != 0)
            return;
        listening = true;
        taker_ = std::thread([this] {
            pollfd waits[2] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            while (::poll(waits, 2, -1) >= 0 && (waits[1].revents & POLLIN) == 0)
                if (waits[0].revents & POLLIN)
                    if (const int held = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC); held >= 0)
                        held_.push_back(held);
        });
    }
    MuteServer(const MuteServer&) = delete;
    MuteServer& operator=(const MuteServer&) = delete;
    ~MuteServer()
    {
        if (taker_.joinable()) {
            [[maybe_unused]] const ssize_t n = ::write(stop_[1], "x", 1);
            taker_.join();
        }
        for (int fd : held_)
            ::close(fd);
        for (int fd : {listener_, stop_[0], stop_[1]})
            if (fd >= 0)
                ::close(fd);
    }

    bool listening = false;

private:
    int listener_ = -1;
    int stop_[2] = {-1, -1};
    std::vector<int> held_;  // the taker's own until it is joined
    std::thread taker_;
};

// A scheduler of the test's own, listening on a socket in `folder` only, stopped with SIGSTOP
// once it listens.
class StoppedScheduler {
public:
    StoppedScheduler(const QString& folder, const QString& socket)
    {
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/sbin"});
        if (cupsd.isEmpty()) {
            why = "no cupsd on this machine";
            return;
        }
        const QDir dir(folder);
        for (const char* sub : {"cache", "spool", "tmp", "ppd"})
            dir.mkpath(QString::fromLatin1(sub));
        const auto write = [&](const char* name, const QString& text) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
        };
        const QString f = dir.absolutePath();
        const bool written =
            write("cupsd.conf",
                  QStringLiteral("Listen %1\nBrowsing Off\nLogLevel warn\nWebInterface No\n").arg(socket)) &&
            write("cups-files.conf",
                  QStringLiteral("ServerRoot %1\nStateDir %1\nCacheDir %1/cache\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                                 "ErrorLog %1/error_log\nAccessLog %1/access_log\nPageLog %1/page_log\n"
                                 "DataDir /usr/share/cups\nServerBin /usr/lib/cups\n")
                      .arg(f));
        if (!written) {
            why = "cannot write the scheduler's settings in " + f.toStdString();
            return;
        }
        const QByteArray program = QFile::encodeName(cupsd);
        const QByteArray conf = QFile::encodeName(dir.filePath(QStringLiteral("cupsd.conf")));
        const QByteArray files = QFile::encodeName(dir.filePath(QStringLiteral("cups-files.conf")));
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execl(program.constData(), program.constData(), "-f", "-c", conf.constData(), "-s", files.constData(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (pid_ < 0) {
            why = "cannot start cupsd";
            return;
        }
        // Listening once a connection is taken; an unprivileged cupsd gives up at once.
        const Clock::time_point until = Clock::now() + 10s;
        while (Clock::now() < until) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                QFile log(dir.filePath(QStringLiteral("error_log")));
                why = "cupsd cannot be started here (unprivileged, it may lack its folders and user): " +
                      (log.open(QIODevice::ReadOnly) ? log.readAll().trimmed().right(300).toStdString()
                                                     : std::string("it ended at once"));
                return;
            }
            if (connects(socket))
                break;
            std::this_thread::sleep_for(20ms);
        }
        if (!connects(socket)) {
            why = "cupsd did not listen within 10 s";
            return;
        }
        ::kill(pid_, SIGSTOP);
        stopped = true;
    }
    StoppedScheduler(const StoppedScheduler&) = delete;
    StoppedScheduler& operator=(const StoppedScheduler&) = delete;
    ~StoppedScheduler()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    bool stopped = false;
    std::string why;  // when not stopped

private:
    static bool connects(const QString& path)
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), std::min(sizeof address.sun_path - 1, size_t(name.size())));
        const bool ok = fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        return ok;
    }

    pid_t pid_ = -1;
};

// A printing window's print command, its figures entered first: the form, the Print button.
struct PrintCommand {
    const char* name;
    std::function<ui::Form&(ui::Desktop&)> prepare;
    std::function<ui::Button&(ui::Form&)> print;
};

template <class W>
W& opened(ui::Desktop& desktop, void (*registerWindows)(ui::Desktop&))
{
    registerWindows(desktop);
    desktop.show(W::Name);
    return *desktop.form<W>(W::Name);
}

const PrintCommand Commands[] = {
    {"Annuity",
     [](ui::Desktop& d) -> ui::Form& {
         auto& w = opened<finance::frmAnnuity>(d, finance::registerFinanceWindows);
         ui::input::type(w.txtRate, "12");
         ui::input::type(w.txtPay, "100");
         ui::input::focus(w.cmdCalculate);
         return w;
     },
     [](ui::Form& f) -> ui::Button& { return static_cast<finance::frmAnnuity&>(f).cmdPrint; }},
    {"PresentAmount",
     [](ui::Desktop& d) -> ui::Form& {
         auto& w = opened<finance::frmPresent>(d, finance::registerFinanceWindows);
         ui::input::type(w.txtRate, "12");
         ui::input::type(w.txtPay, "1000");
         ui::input::focus(w.cmdCalculate);
         return w;
     },
     [](ui::Form& f) -> ui::Button& { return static_cast<finance::frmPresent&>(f).cmdPrint; }},
    {"Savings",
     [](ui::Desktop& d) -> ui::Form& {
         auto& w = opened<finance::frmBond>(d, finance::registerFinanceWindows);
         ui::input::click(w.optOne);
         ui::input::type(w.txtRate, "10");
         ui::input::type(w.txtAmount, "1000000");
         ui::input::focus(w.cmdCalculate);
         return w;
     },
     [](ui::Form& f) -> ui::Button& { return static_cast<finance::frmBond&>(f).cmdPrint; }},
    {"LoanSchedule",
     [](ui::Desktop& d) -> ui::Form& {
         auto& w = opened<finance::frmLoan>(d, finance::registerFinanceWindows);
         ui::input::scroll(w.scrMonth, 72);
         ui::input::type(w.txtAmount, "100000");
         ui::input::click(w.cmdDetails);
         return w;
     },
     [](ui::Form& f) -> ui::Button& { return static_cast<finance::frmLoan&>(f).cmdPrint; }},
    {"LoanSummary",
     [](ui::Desktop& d) -> ui::Form& {
         auto& w = opened<finance::frmLoan>(d, finance::registerFinanceWindows);
         ui::input::type(w.txtAmount, "100000");
         return w;
     },
     [](ui::Form& f) -> ui::Button& { return static_cast<finance::frmLoan&>(f).cmdPrintF; }},
    {"Gye",
     [](ui::Desktop& d) -> ui::Form& {
         auto& w = opened<finance::frmGye>(d, finance::registerFinanceWindows);
         ui::input::type(w.txtBBB[1], "1000000");
         ui::input::type(w.txtBBB[2], "12");
         ui::input::type(w.txtBBB[3], "12");
         ui::input::focus(w.cmdCalc);
         return w;
     },
     [](ui::Form& f) -> ui::Button& { return static_cast<finance::frmGye&>(f).cmdPrint; }},
    {"Lease",
     [](ui::Desktop& d) -> ui::Form& {
         auto& w = opened<finance::frmAuto>(d, finance::registerFinanceWindows);
         ui::input::click(w.optDetail);
         ui::input::type(w.txtPrice, "20000");
         ui::input::type(w.txtResidual, "8000");
         ui::input::type(w.txtTaxRate, "6");
         ui::input::type(w.txtExtra, "1500");
         ui::input::focus(w.cmdCalculate);
         return w;
     },
     [](ui::Form& f) -> ui::Button& { return static_cast<finance::frmAuto&>(f).cmdPrint; }},
    {"Equations",
     [](ui::Desktop& d) -> ui::Form& {
         auto& w = opened<equations::frmEqtns>(d, equations::registerEquationWindows);
         int box = 1;
         for (const char* text : {"1", "-3", "2"}) {
             ui::input::type(w.txtBBB[box++], text);
             ui::input::focus(w.cmdCalc);
         }
         ui::input::click(w.cmdGraph);
         return w;
     },
     [](ui::Form& f) -> ui::Button& { return static_cast<equations::frmEqtns&>(f).cmdPrint; }},
    {"Statistics",
     [](ui::Desktop& d) -> ui::Form& {
         auto& w = opened<statistics::frmStatistics>(d, statistics::registerStatisticsWindows);
         for (const char* value : {"2", "4", "4", "5", "7", "9", ""}) {
             if (auto* cell = dynamic_cast<ui::TextBox*>(w.ActiveControl())) {
                 ui::input::type(*cell, value);
                 ui::input::keyPress(w, ui::keys::Return);
             }
         }
         ui::input::focus(w.cmdCalc);
         return w;
     },
     [](ui::Form& f) -> ui::Button& { return static_cast<statistics::frmStatistics&>(f).cmdPrint; }},
    {"SumChart",
     [](ui::Desktop& d) -> ui::Form& {
         auto& w = opened<sumchart::KavoSum>(d, sumchart::registerSumChartWindows);
         ui::input::type(w.txtAAA[1], "1,250");
         ui::input::click(w.cmdCalc);
         return w;
     },
     [](ui::Form& f) -> ui::Button& { return static_cast<sumchart::KavoSum&>(f).cmdPrint; }},
    {"CalculatorSaved",
     [](ui::Desktop& d) -> ui::Form& {
         shell::registerShellWindows(d);
         auto& k = opened<calc::KavoCalc>(d, calc::registerCalcWindows);
         calctest::press(k, calctest::keyList("2 + 3 = Eqn Y=f(T) T - 2 ="));
         return k;
     },
     [](ui::Form& f) -> ui::Button& { return static_cast<calc::KavoCalc&>(f).cmdPrint; }},
    {"CalculatorGraph",
     [](ui::Desktop& d) -> ui::Form& {
         shell::registerShellWindows(d);
         auto& k = opened<calc::KavoCalc>(d, calc::registerCalcWindows);
         ui::input::click(k.cmdGraph);
         return k;
     },
     [](ui::Form& f) -> ui::Button& { return static_cast<calc::KavoCalc&>(f).cmdGraPrint; }},
};

enum class Server { Mute, Stopped };

struct Case {
    Server server;
    const PrintCommand* command;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << (c.server == Server::Mute ? "a mute socket, " : "a stopped cupsd, ") << c.command->name;
}

// Keeps each document, then prints it on the desktop's default printer.
class DefaultPrinter : public ui::PrintDevice {
public:
    DefaultPrinter() { qt.headlessPreview = [this](const ui::Document& d) { previewed.push_back(d); }; }
    double pageWidth() const override { return qt.pageWidth(); }
    double pageHeight() const override { return qt.pageHeight(); }
    void print(const ui::Document& document) override
    {
        documents.push_back(document);
        qt.setDialogs(dialogs_);
        qt.print(document);
    }

    ui::qt::QtPrintDevice qt;
    std::vector<ui::Document> documents;
    std::vector<ui::Document> previewed;
};

class SilentServer : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const QString socket = folder.filePath(QStringLiteral("cups.sock"));
        if (GetParam().server == Server::Mute) {
            mute = std::make_unique<MuteServer>(socket);
            ASSERT_TRUE(mute->listening) << "cannot listen on " << socket.toStdString();
        } else {
            stopped = std::make_unique<StoppedScheduler>(folder.path(), socket);
            if (!stopped->stopped)
                GTEST_SKIP() << "no private print scheduler: " << stopped->why;
        }
        had = qEnvironmentVariableIsSet("CUPS_SERVER");
        before = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", QFile::encodeName(socket));
    }
    void TearDown() override
    {
        binder.reset();
        d.reset();  // its print thread ends, or is left to end alone
        mute.reset();
        stopped.reset();
        had ? qputenv("CUPS_SERVER", before) : qunsetenv("CUPS_SERVER");
    }

    QTemporaryDir folder{QDir::tempPath() + QStringLiteral("/vp-XXXXXX")};  // a socket's path is short
    std::unique_ptr<MuteServer> mute;
    std::unique_ptr<StoppedScheduler> stopped;
    bool had = false;
    QByteArray before;

    struct Desk {
        testsupport::ScriptedDialogs dialogs;
        testsupport::MemoryClipboard clipboard;
        testsupport::RecordingHelp help;
        ui::qt::QtTextMetrics metrics;
        DefaultPrinter printer;
        ui::Desktop desktop{ui::Services{dialogs, clipboard, printer, help, metrics}};
    };
    std::unique_ptr<Desk> d = std::make_unique<Desk>();
    ui::qt::PictureRegistry pictures;
    std::unique_ptr<ui::qt::Binder> binder = std::make_unique<ui::qt::Binder>(d->desktop, pictures);
};

// Counts the paint events a window and its widgets get.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            window_->isAncestorOf(static_cast<QWidget*>(watched)))
            ++paints;
        return false;
    }

private:
    QWidget* window_;
};

TEST_P(SilentServer, PrintEndsInThePreviewSoonAfterTheDeadlineAndTheWindowRepaints)
{
    binder->quit = [] {};
    const PrintCommand& command = *GetParam().command;
    ui::Button& print = command.print(command.prepare(d->desktop));
    binder->sync();
    QWidget* window = binder->window(print.form());
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();

    // While the print waits, a timer asks the window to repaint every 50 ms.
    PaintCounter counter(window);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        window->update();
    });
    Clock::time_point yes{}, told{};
    int ticksAtYes = 0, paintsAtYes = 0, ticksAtMessage = 0, paintsAtMessage = 0;
    d->dialogs.whileOpen = [&](const ui::Message& m) {
        if (m.buttons == ui::MsgButtons::YesNo) {
            timer.start(50);
            ticksAtYes = ticks;
            paintsAtYes = counter.paints;
            yes = Clock::now();
        } else if (told == Clock::time_point{}) {
            told = Clock::now();
            ticksAtMessage = ticks;
            paintsAtMessage = counter.paints;
        }
    };
    d->dialogs.answers.push_back(ui::MsgResult::Yes);
    ui::input::click(print);
    timer.stop();

    ASSERT_NE(yes, Clock::time_point{}) << "no print question";
    ASSERT_EQ(d->dialogs.messages.size(), 2u);
    EXPECT_EQ(d->dialogs.messages[1].text, std::string(PaperDevice::PreviewText) + PaperDevice::NotAnswering);
    const auto took = told - yes;
    EXPECT_GE(took, PrintCalls::Patience) << "the server was not asked";
    EXPECT_LT(took, PrintCalls::Patience + Margin)
        << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    // The window answered meanwhile: the timer ran, and the window painted what it was asked to.
    // Blocked, neither would have run before the message: timers and paints need the events.
    EXPECT_GE(ticksAtMessage - ticksAtYes, 5);
    EXPECT_GE(paintsAtMessage - paintsAtYes, 1);

    // Nothing lost: the preview holds every page drawn.
    ASSERT_EQ(d->printer.documents.size(), 1u);
    ASSERT_EQ(d->printer.previewed.size(), 1u);
    EXPECT_FALSE(d->printer.documents[0].pages.empty());
    const auto& drawn = d->printer.documents[0].pages;
    const auto& shown = d->printer.previewed[0].pages;
    ASSERT_EQ(shown.size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(shown[i].size(), drawn[i].size()) << "page " << i + 1;
}

// The preview of pages whose server does not answer asks it nothing: it comes within the
// deadline and the margin, holds every page, and its Print names a PDF file rather than opening
// the print dialog, which lists the server's printers.
TEST(SilentServerPreview, PrintsToAPdfFileAskingTheServerNothing)
{
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/vp-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    const QString socket = folder.filePath(QStringLiteral("cups.sock"));
    MuteServer mute(socket);
    ASSERT_TRUE(mute.listening);
    const bool had = qEnvironmentVariableIsSet("CUPS_SERVER");
    const QByteArray before = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QFile::encodeName(socket));
    {
        const ui::Document twoPages{{ui::Page{ui::PointOp{100, 200, ui::colors::Black, 1}},
                                     ui::Page{ui::PointOp{300, 400, ui::colors::Black, 1}}}};
        const ui::qt::QtPrintDevice device;
        const Clock::time_point start = Clock::now();
        const std::unique_ptr<QDialog> dialog = device.previewOf(twoPages, PaperDevice::NotAnswering);
        EXPECT_LT(Clock::now() - start, PrintCalls::Patience + Margin);
        auto* preview = qobject_cast<QPrintPreviewDialog*>(dialog.get());
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->printer()->outputFormat(), QPrinter::PdfFormat);
        auto* pages = preview->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(pages, nullptr);
        pages->updatePreview();
        EXPECT_EQ(pages->pageCount(), 2);

        QAction* print = nullptr;
        for (QAction* action : preview->findChildren<QAction*>())
            if (action->text() == QStringLiteral("Print"))
                print = action;
        ASSERT_NE(print, nullptr);
        bool named = false;
        QTimer::singleShot(0, [&] {
            if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                named = true;
                files->reject();
            }
        });
        const Clock::time_point clicked = Clock::now();
        print->trigger();
        EXPECT_TRUE(named) << "no file dialog";
        EXPECT_LT(Clock::now() - clicked, Margin);
    }
    had ? qputenv("CUPS_SERVER", before) : qunsetenv("CUPS_SERVER");
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (Server server : {Server::Mute, Server::Stopped})
        for (const PrintCommand& command : Commands)
            all.push_back({server, &command});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Windows, SilentServer, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.server == Server::Mute ? "MuteSocket_" : "StoppedCupsd_") +
                                    info.param.command->name;
                         });

}  // namespace
