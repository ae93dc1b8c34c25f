// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program at home on a Wayland desktop with no X display at all: a headless compositor of the
// test's own, Qt's Wayland platform. The windows are built in this process as the program builds
// them, with its Qt clipboard and printer, and worked through Qt on their real widgets; the
// compositor reports where it put each window. The real program is started natively too.
// What goes through Wayland: the windows, their placing, the keyboard focus the compositor gives
// each window it maps, the clipboard (to and from wl-clipboard) and the preview. The clicks and
// keys themselves are Qt's own events on the widgets: the compositor has no input devices.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <ctime>
#include <iterator>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/artwork.h"
#include "app/kept_work.h"
#include "app/windows.h"
#include "calc/window/kavocalc.h"
#include "compositor.h"
#include "kept/program_process.h"
#include "kept/fields.h"
#include "kept/state_file.h"
#include "shell/frmMain.h"
#include "sumchart/KavoSum.h"
#include "support/qt_window.h"
#include "support/test_desktop.h"
#include "ui/desktop.h"
#include "ui/qt/binder.h"
#include "ui/qt/metrics.h"
#include "ui/qt/pictures.h"
#include "ui/qt/print_device.h"
#include "ui/qt/services.h"
#include "window_names.h"

namespace {

using namespace std::chrono_literals;
using waylandtest::Compositor;
using waylandtest::Rect;
using waylandtest::Views;

// A small laptop's screen: the size the X tests' virtual screen has.
constexpr int ScreenWidth = 1024, ScreenHeight = 768;
// Generous: a loaded machine with two cores, the sanitizers on.
constexpr auto Patience = 30s;

// The compositor of this run, or why there is none: the tests skip where a part is not
// installed, and fail where the compositor does not start.
struct Session {
    std::unique_ptr<Compositor> compositor;
    std::string skipped;
    std::string failed;
};
Session* session = nullptr;

// Runs Qt's events until `holds`, for at most `limit`.
bool waitUntil(const std::function<bool()>& holds, std::chrono::milliseconds limit = Patience)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!holds()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// A tool of wl-clipboard run to its end while Qt's events run (this process may be the one
// that serves the clipboard): what it wrote, or nullopt when it failed or outlived `limit`.
std::optional<std::string> runTool(std::vector<std::string> args, std::chrono::milliseconds limit = Patience)
{
    int out[2];
    if (::pipe(out) != 0)
        return std::nullopt;
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    if (pid < 0) {
        ::close(out[0]);
        return std::nullopt;
    }
    std::string read;
    int status = -1;
    bool ended = false, closed = false;
    const bool inTime = waitUntil(
        [&] {
            pollfd p{out[0], POLLIN, 0};
            while (!closed && ::poll(&p, 1, 0) > 0) {
                char buffer[256];
                const ssize_t n = ::read(out[0], buffer, sizeof buffer);
                if (n > 0)
                    read.append(buffer, static_cast<size_t>(n));
                else
                    closed = true;
            }
            ended = ended || ::waitpid(pid, &status, WNOHANG) == pid;
            return ended && closed;
        },
        limit);
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    ::close(out[0]);
    if (!inTime || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return read;
}

// The program's windows with its own Qt services, as main builds them; its message boxes
// scripted (a real one would wait for a user), its printer a queue that does not exist, so
// that a printout goes to the preview whatever printers the machine has.
class NativeWayland : public ::testing::Test {
protected:
    NativeWayland()
    {
        binder.quit = [] {};
        artwork::registerAll(pictures);
        app::registerAllWindows(desktop);
    }
    void SetUp() override
    {
        if (!session->failed.empty())
            FAIL() << session->failed;
        if (!session->compositor)
            GTEST_SKIP() << session->skipped;
    }
    shell::frmMain& launcher()
    {
        desktop.show(window::frmMain);
        binder.sync();
        return *desktop.form<shell::frmMain>(window::frmMain);
    }

    // The form's window as the compositor shows it: mapped and drawn.
    testing::AssertionResult shownOnScreen(const ui::Form& form)
    {
        QWidget* w = binder.window(form);
        if (!w)
            return testing::AssertionFailure() << form.name() << " has no window";
        if (!waitUntil([w] { return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed(); }))
            return testing::AssertionFailure() << form.name() << " was never exposed";
        return testing::AssertionSuccess();
    }

    // The compositor gives the keyboard to the window it has just mapped: the form's window is
    // active and its focus is Qt's.
    testing::AssertionResult hasTheKeyboard(const ui::Form& form)
    {
        QWidget* w = binder.window(form);
        if (!w || !waitUntil([w] {
                return w->isActiveWindow() && QApplication::focusWidget() && QApplication::focusWidget()->window() == w;
            }))
            return testing::AssertionFailure() << form.name() << " never had the keyboard";
        return testing::AssertionSuccess();
    }

    // Clicks a key of a window as the mouse does, through Qt's window system input.
    void click(const ui::Control& c)
    {
        binder.sync();
        QWidget* w = binder.widget(c);
        ASSERT_NE(w, nullptr) << c.name();
        testsupport::clickAt(w);
        binder.sync();
    }

    // The compositor's report once it shows `count` windows of this process.
    std::optional<Views> ourViews(size_t count)
    {
        const Compositor& c = *session->compositor;
        std::optional<Views> v;
        waitUntil([&] {
            v = c.views();
            return v && v->of(::getpid()).size() == count;
        });
        return v;
    }

    testsupport::ScriptedDialogs dialogs;
    ui::qt::QtClipboard clipboard;
    testsupport::RecordingHelp help;
    ui::qt::QtPrintDevice printDevice{QStringLiteral("Vantorel-no-such-queue")};
    ui::qt::QtTextMetrics metrics;
    ui::qt::PictureRegistry pictures;
    ui::Desktop desktop{ui::Services{dialogs, clipboard, printDevice, help, metrics}};
    ui::qt::Binder binder{desktop, pictures};
};

// Qt runs on the Wayland platform, and its one screen is the compositor's output.
TEST_F(NativeWayland, QtRunsOnTheCompositorsOutput)
{
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
    const std::optional<Views> v = session->compositor->views();
    ASSERT_TRUE(v && v->outputs.size() == 1u);
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(screen, QRect(v->outputs[0].x, v->outputs[0].y, v->outputs[0].width, v->outputs[0].height));
    EXPECT_EQ(screen.size(), QSize(ScreenWidth, ScreenHeight));
}

// Every window the launcher opens comes up, and the compositor, which places them on Wayland,
// shows each whole on its output: none larger than the screen, none pushed off it.
TEST_F(NativeWayland, EveryWindowFromTheLauncherOpensWhollyOnScreen)
{
    shell::frmMain& m = launcher();
    ASSERT_TRUE(shownOnScreen(m));
    struct Opens {
        ui::Button shell::frmMain::*key;
        const char* window;
    };
    // Finance shows the finance keys before they are clicked.
    const Opens opens[] = {
        {&shell::frmMain::cmdAbout, window::frmAbout},          {&shell::frmMain::cmdUnit1, window::frmConver},
        {&shell::frmMain::cmdSumm, window::KavoSum},            {&shell::frmMain::cmdStatis, window::frmStatistics},
        {&shell::frmMain::cmdEquation, window::frmEqtns},       {&shell::frmMain::cmdMYCalc, window::KavoCalc},
        {&shell::frmMain::cmdFinances, nullptr},                {&shell::frmMain::cmdLease, window::frmAuto},
        {&shell::frmMain::cmdOrd, window::frmLoan},             {&shell::frmMain::cmdInstall, window::frmAnnuity},
        {&shell::frmMain::cmdGye, window::frmGye},              {&shell::frmMain::cmdPresent, window::frmPresent},
        {&shell::frmMain::cmdBond, window::frmBond},
    };
    size_t windows = 1;
    for (const Opens& o : opens) {
        SCOPED_TRACE((m.*o.key).name());
        click(m.*o.key);
        if (!o.window)
            continue;
        const ui::Form* form = desktop.form(o.window);
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(shownOnScreen(*form));
        ++windows;
    }
    EXPECT_TRUE(dialogs.messages.empty());
    // Only the program's own windows are open: the launcher and one for each window opened.
    std::vector<QWidget*> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            open.push_back(w);
    EXPECT_EQ(open.size(), windows);

    const std::optional<Views> v = ourViews(windows);
    ASSERT_TRUE(v && v->outputs.size() == 1u);
    const std::vector<Rect> ours = v->of(::getpid());
    ASSERT_EQ(ours.size(), windows) << "the compositor does not show every window";
    const Rect output = v->outputs[0];
    for (const Rect& r : ours)
        EXPECT_TRUE(output.contains(r)) << "a window at " << r.x << ',' << r.y << ' ' << r.width << 'x' << r.height
                                        << " is not wholly on the " << output.width << 'x' << output.height
                                        << " screen";
    // Each window the compositor shows is one of ours as big as Qt made it, frame and all.
    for (QWidget* w : open) {
        const QSize frame = w->frameGeometry().size();
        bool found = false;
        for (const Rect& r : ours)
            found = found || (r.width >= frame.width() && r.height >= frame.height());
        EXPECT_TRUE(found) << w->windowTitle().toStdString() << ' ' << frame.width() << 'x' << frame.height();
    }
}

// A calculation typed on the keyboard, its answer copied to the Wayland clipboard, read there by
// another program; a number copied by another program pasted into the calculator.
TEST_F(NativeWayland, ACalculationIsCopiedAndPastedThroughTheWaylandClipboard)
{
    if (!waylandtest::onPath("wl-copy") || !waylandtest::onPath("wl-paste"))
        GTEST_SKIP() << "wl-clipboard (wl-copy, wl-paste) is not installed";
    shell::frmMain& m = launcher();
    ASSERT_TRUE(shownOnScreen(m));
    click(m.cmdMYCalc);
    auto& k = *desktop.form<calc::KavoCalc>(window::KavoCalc);
    ASSERT_TRUE(shownOnScreen(k));
    QWidget* calcWindow = binder.window(k);
    ASSERT_TRUE(hasTheKeyboard(k));
    testsupport::typeKeys(QStringLiteral("12+30="));
    binder.sync();
    ASSERT_EQ(k.Readout.Caption(), "42");

    click(k.cmdCopy);
    const std::optional<std::string> pasted = runTool({"wl-paste", "--no-newline"});
    EXPECT_EQ(pasted, std::optional<std::string>("42"));

    // wl-copy takes the keyboard for a moment to set the clipboard, and stays to serve it.
    const pid_t copier = ::fork();
    if (copier == 0) {
        ::execlp("wl-copy", "wl-copy", "--foreground", "7.25", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(copier, 0);
    struct Ended {
        pid_t pid;
        ~Ended()
        {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    } copierEnds{copier};
    // The clipboard is wl-copy's once another program reads it from there.
    const auto offered = [] { return runTool({"wl-paste", "--no-newline"}, 5s); };
    ASSERT_TRUE(waitUntil([&] { return offered() == std::optional<std::string>("7.25"); }));
    // The calculator reads it when it has the keyboard again.
    ASSERT_TRUE(waitUntil([&] {
        return calcWindow->isActiveWindow() && !QGuiApplication::clipboard()->ownsClipboard() &&
               clipboard.GetText() == "7.25";
    })) << "the calculator never saw wl-copy's text; it reads \"" << clipboard.GetText() << '"';
    click(k.cmdPaste);
    EXPECT_EQ(k.Readout.Caption(), "7.25");
    EXPECT_TRUE(dialogs.messages.empty());
}

// A printout with no printer shows its pages in the preview window on Wayland; the preview
// closes and the program goes on.
TEST_F(NativeWayland, APrintoutShowsItsPagesInThePreview)
{
    shell::frmMain& m = launcher();
    ASSERT_TRUE(shownOnScreen(m));
    click(m.cmdSumm);
    auto& sum = *desktop.form<sumchart::KavoSum>(window::KavoSum);
    ASSERT_TRUE(shownOnScreen(sum));
    ASSERT_TRUE(hasTheKeyboard(sum));
    click(sum.txtAAA[1]);
    testsupport::typeKeys(QStringLiteral("125"));
    click(sum.cmdCalc);
    ASSERT_TRUE(sum.cmdPrint.Enabled());
    dialogs.answers.push_back(ui::MsgResult::Yes);  // print?

    struct Seen {
        bool exposed = false;
        int pages = 0;
        QString title;
    } seen;
    QTimer look;
    const auto until = std::chrono::steady_clock::now() + Patience;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview) {
            if (std::chrono::steady_clock::now() > until)
                look.stop();
            return;
        }
        seen.title = preview->windowTitle();
        seen.exposed = preview->windowHandle() && preview->windowHandle()->isExposed();
        if (auto* pages = preview->findChild<QPrintPreviewWidget*>())
            seen.pages = pages->pageCount();
        if ((seen.exposed && seen.pages > 0) || std::chrono::steady_clock::now() > until)
            preview->reject();
    });
    look.start(50);
    click(sum.cmdPrint);  // returns when the preview has closed
    look.stop();

    EXPECT_TRUE(seen.exposed) << "the preview never showed";
    EXPECT_GT(seen.pages, 0);
    // Why depends on the machine's print server: none, or one without the queue.
    EXPECT_TRUE(seen.title.startsWith(QStringLiteral("Print preview: "))) << seen.title.toStdString();
    ASSERT_EQ(dialogs.messages.size(), 2u);  // the question, then why the preview
    EXPECT_TRUE(dialogs.messages[1].text.starts_with(ui::PaperDevice::PreviewText)) << dialogs.messages[1].text;
    // The window goes on.
    EXPECT_TRUE(binder.window(sum)->isVisible());
}

// The calculator's work as a user leaves it (12+30= typed), kept in `folder` by a run of the
// windows without a screen; its kept record.
kept::Tree keepCalculation(const std::string& folder)
{
    testsupport::TestDesktop d;
    app::registerAllWindows(d.desktop);
    d.desktop.show(window::frmMain);
    app::KeptWork work(d.desktop, folder, false);
    work.start(std::time(nullptr));
    d.desktop.show(window::KavoCalc);
    auto& k = *d.desktop.form<calc::KavoCalc>(window::KavoCalc);
    d.keys(k, "12+30=");
    EXPECT_EQ(k.Readout.Caption(), "42");
    work.saveIfChanged();
    return kept::Tree::parse(app::keptText(d.desktop))["windows"][window::KavoCalc];
}

kept::Tree keptIn(const std::string& file)
{
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return kept::Tree::parse(text, nullptr, false);
}

// The program itself as a user starts it on a Wayland desktop with no X display (no platform
// named, no session type told): it comes up natively, its launcher on the compositor's output,
// and a terminating signal ends it with 0 and its work kept: written at the end of a first run,
// and taken back and kept again by the next.
TEST_F(NativeWayland, TheProgramStartsNativelyAndKeepsItsWorkWhenEnded)
{
    const std::string state = session->compositor->runtimeDir() + "/state";
    std::filesystem::create_directory(state);
    const std::string folder = kept::stateFolder(state.c_str(), nullptr);
    const std::string keptFile = kept::StateFile(folder).path();
    const Compositor& c = *session->compositor;
    const auto run = [&] {
        kepttest::Program program(state, {"QT_QPA_PLATFORM=", "XDG_SESSION_TYPE="});
        ASSERT_TRUE(program.started());
        ASSERT_TRUE(program.waitFor("painted", Patience)) << program.output();
        const std::optional<Views> v =
            c.waitForViews([&](const Views& views) { return views.of(program.pid()).size() == 1; }, Patience);
        ASSERT_TRUE(v && v->outputs.size() == 1u);
        const std::vector<Rect> shown = v->of(program.pid());
        ASSERT_EQ(shown.size(), 1u) << "the launcher is not a window of the compositor's";
        EXPECT_TRUE(v->outputs[0].contains(shown[0]));
        program.send(SIGTERM);
        const std::optional<int> status = program.waitForEnd(Patience);
        ASSERT_TRUE(status.has_value());
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    };

    ASSERT_FALSE(std::filesystem::exists(keptFile));
    run();
    ASSERT_TRUE(std::filesystem::exists(keptFile)) << "the first run kept nothing";
    EXPECT_TRUE(keptIn(keptFile).contains("windows"));

    const kept::Tree calculation = keepCalculation(folder);
    ASSERT_TRUE(keptIn(keptFile)["windows"].contains(window::KavoCalc));
    run();
    const kept::Tree after = keptIn(keptFile);
    ASSERT_TRUE(after.contains("windows") && after["windows"].contains(window::KavoCalc)) << after.dump();
    EXPECT_EQ(after["windows"][window::KavoCalc], calculation);
}

// A second start as a Wayland desktop makes it, with an activation token, while another
// program's calculator (this test's) is in front of the running program's launcher: without a
// token the launcher stays behind, as a compositor's focus rules would keep it; with one, the
// running program asks the compositor to activate the launcher with that token, and the
// compositor brings it in front and gives it the keyboard.
TEST_F(NativeWayland, ASecondStartsActivationTokenBringsTheLauncherForward)
{
    if (!VANTOREL_SEAT_ACTIVATION) {
        const char* why = "the compositor's module offers no activation: wayland-protocols or wayland-scanner was "
                          "missing when the tests were built";
        if (const char* ci = std::getenv("CI"); ci && std::string_view(ci) == "true")
            FAIL() << "CI runs this test, but " << why;
        GTEST_SKIP() << why;
    }
    const std::string state = session->compositor->runtimeDir() + "/activation-state";
    std::filesystem::create_directory(state);
    const std::vector<std::string> native = {"QT_QPA_PLATFORM=", "XDG_SESSION_TYPE="};
    const Compositor& c = *session->compositor;
    kepttest::Program program(state, native);
    ASSERT_TRUE(program.waitFor("painted", Patience)) << program.output();
    std::optional<Views> v;
    const auto seen = [&](const std::function<bool(const Views&)>& holds) {
        return waitUntil([&] {
            v = c.views();
            return v && holds(*v);
        });
    };
    ASSERT_TRUE(seen([&](const Views& views) { return views.of(program.pid()).size() == 1; }));

    shell::frmMain& m = launcher();
    click(m.cmdMYCalc);
    const auto& calc = *desktop.form<calc::KavoCalc>(window::KavoCalc);
    ASSERT_TRUE(shownOnScreen(calc));
    ASSERT_TRUE(hasTheKeyboard(calc));
    // The window in front of the two programs', and the activations asked for the program's.
    const auto inFront = [&](const Views& views) {
        for (const Views::View& view : views.views)
            if (view.pid == program.pid() || view.pid == ::getpid())
                return view.pid;
        return pid_t{0};
    };
    const auto activations = [&](const Views& views) {
        std::vector<std::string> tokens;
        for (const Views::Activation& a : views.activations)
            if (a.pid == program.pid())
                tokens.push_back(a.token);
        return tokens;
    };
    ASSERT_TRUE(seen([&](const Views& views) { return inFront(views) == ::getpid(); }))
        << "the calculator did not come in front of the launcher";

    for (const std::string& token : {std::string(), std::string("vantorel-launch-token-7")}) {
        SCOPED_TRACE(token.empty() ? "no token" : "a token");
        std::vector<std::string> settings = native;
        if (!token.empty())
            settings.push_back("XDG_ACTIVATION_TOKEN=" + token);
        kepttest::Program second(state, settings);
        const std::optional<int> status = second.waitForEnd(Patience);
        ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "the second start was not handed over";
        if (token.empty()) {
            // Nothing to wait for: the time a hand-over takes, and more.
            waitUntil([] { return false; }, 2s);
            ASSERT_TRUE(v = c.views());
            EXPECT_EQ(inFront(*v), ::getpid()) << "the launcher came forward with no token";
            EXPECT_TRUE(activations(*v).empty());
            continue;
        }
        EXPECT_TRUE(seen([&](const Views& views) { return inFront(views) == program.pid(); }))
            << "the launcher did not come forward";
        EXPECT_EQ(activations(*v), std::vector<std::string>{token});
        EXPECT_TRUE(waitUntil([&] { return !binder.window(calc)->isActiveWindow(); }))
            << "the calculator kept the keyboard";
    }
    program.send(SIGTERM);
    const std::optional<int> status = program.waitForEnd(Patience);
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

// The program started natively is its desktop entry's on Wayland: the app id its launcher
// gives the compositor is the id the entry is installed under, which the shell matches to the
// entry's name and icon.
TEST_F(NativeWayland, TheProgramsWindowCarriesItsDesktopEntrysId)
{
    const std::string state = session->compositor->runtimeDir() + "/state-of-the-id";
    std::filesystem::create_directory(state);
    kepttest::Program program(state, {"QT_QPA_PLATFORM=", "XDG_SESSION_TYPE="});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.waitFor("painted", Patience)) << program.output();
    const std::optional<Views> v = session->compositor->waitForViews(
        [&](const Views& views) { return views.of(program.pid()).size() == 1; }, Patience);
    ASSERT_TRUE(v.has_value());
    std::vector<std::string> ids;
    for (const Views::View& view : v->views)
        if (view.pid == program.pid())
            ids.push_back(view.appId);
    EXPECT_EQ(ids, std::vector<std::string>{VANTOREL_APP_ID});
    program.send(SIGTERM);
    EXPECT_TRUE(program.waitForEnd(Patience).has_value());
}

// Why the tests cannot run here, or empty.
std::string missing(const char* seatModule)
{
    if (!*seatModule)
        return "libweston's development files were missing when the tests were built";
    if (!waylandtest::onPath("weston"))
        return "weston is not installed";
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    if (platforms.entryList({QStringLiteral("libqwayland*")}, QDir::Files).isEmpty())
        return "Qt's Wayland platform plug-in (qt6-wayland) is not installed";
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    Session s;
    session = &s;
    // Listing the tests starts nothing.
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    s.skipped = missing(VANTOREL_SEAT_MODULE);
    // CI installs all they need: there, a missing piece is a fault of the set-up, not a skip.
    if (const char* ci = std::getenv("CI"); !s.skipped.empty() && ci && std::string_view(ci) == "true")
        s.failed = "CI runs these tests, but " + s.skipped;
    if (s.skipped.empty()) {
        auto c = std::make_unique<Compositor>(VANTOREL_SEAT_MODULE, ScreenWidth, ScreenHeight, Patience);
        if (c->running())
            s.compositor = std::move(c);
        else
            s.failed = "the headless compositor did not start: " + c->why();
    }
    if (!s.compositor)
        return RUN_ALL_TESTS();
    // No X display at all: nothing can fall back to X.
    ::unsetenv("DISPLAY");
    ::setenv("XDG_RUNTIME_DIR", s.compositor->runtimeDir().c_str(), 1);
    ::setenv("WAYLAND_DISPLAY", s.compositor->socket().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "wayland", 1);
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    s.compositor.reset();
    return result;
}
