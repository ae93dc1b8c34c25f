// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A random user on every window of the program, on real widgets and with the program's own
// message boxes: clicks anywhere in the active window, keys, switches between windows, closes
// and reopens through the launcher. Every box that opens is answered at random. No single event
// may keep the program busy for a second, and the memory in use must level off.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../../../bench/resident.h"
#include "app/artwork.h"
#include "app/windows.h"
#include "support/seeds.h"
#include "support/test_desktop.h"
#include "ui/desktop.h"
#include "ui/qt/binder.h"
#include "ui/qt/metrics.h"
#include "ui/qt/pictures.h"
#include "ui/qt/services.h"
#include "window_names.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

// Random actions per seed: what one seed does within about a minute on the sanitizer build.
constexpr int ActionsPerSeed = 6000;
// The memory in use is read every this many actions.
constexpr int Checkpoint = 500;
// No event keeps the program busy this long: a hang, not slowness (speed is the benchmarks'
// business; the heaviest aid takes over a second of the sanitizer build's processor time on a
// loaded machine). The processor time the event takes is held to it, since the wall clock also
// counts whatever else the machine runs meanwhile; a wait the processor does not see (a frozen
// clipboard owner held the program 15 s) is caught by the wall clock's bound, loose enough for a
// machine busy with other work.
constexpr double LongestEventMs = 5000;
constexpr double LongestWaitMs = 10000;
// The memory in use may grow this much over the second half of a seed's actions.
constexpr double GrowthKb = 4 * 1024;
// Nothing happens for this long: the run hangs, and says where before it ends.
constexpr auto HangAfter = std::chrono::seconds(60);

// The heap in use, freed blocks excluded: the sanitizer keeps freed memory back for a while,
// which the resident size counts but a leak check must not.
double heapKb()
{
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / 1024;
#else
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / 1024;
#endif
}

// The pages printed are counted and let go: a long run must not keep them all.
class CountingPrintDevice : public ui::PrintDevice {
public:
    double pageWidth() const override { return 11520; }
    double pageHeight() const override { return 15120; }
    void print(const ui::Document& document) override { pages += static_cast<int>(document.pages.size()); }
    int pages = 0;
};

// Answers every message and input box as soon as its own loop runs: Yes, No, Enter for its
// default button or Escape, at random; an input box gets a random text or is cancelled.
class BoxAnswerer : public QObject {
public:
    explicit BoxAnswerer(std::mt19937& random) : random_(random)
    {
        qApp->installEventFilter(this);
        // A box that somehow opened unseen is answered all the same.
        poll_.setInterval(50);
        QObject::connect(&poll_, &QTimer::timeout, this, [this] {
            if (QWidget* box = QApplication::activeModalWidget())
                answer(box);
        });
        poll_.start();
    }
    ~BoxAnswerer() override { qApp->removeEventFilter(this); }

    int messages = 0, inputs = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && (qobject_cast<QMessageBox*>(watched) || qobject_cast<QInputDialog*>(watched)))
            QTimer::singleShot(0, this, [this, box = QPointer<QWidget>(static_cast<QWidget*>(watched))] {
                if (box)
                    answer(box);
            });
        return false;
    }

private:
    void answer(QWidget* widget)
    {
        if (!widget->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(widget)) {
            ++messages;
            const QMessageBox::StandardButton pick[] = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok};
            switch (random_() % 4) {
            case 0: QTest::keyClick(box, Qt::Key_Return); return;
            case 1: QTest::keyClick(box, Qt::Key_Escape); return;
            default:
                for (unsigned i = 0, first = random_(); i < 3; ++i)
                    if (QAbstractButton* b = box->button(pick[(first + i) % 3])) {
                        QTest::mouseClick(b, Qt::LeftButton);
                        return;
                    }
                box->done(0);
                return;
            }
        }
        if (auto* dialog = qobject_cast<QInputDialog*>(widget)) {
            ++inputs;
            static const char* const typed[] = {"", "0", "1", "-2.5", "3e300", "1e-300", "abc", "1,5", "  7 ", "99999999999"};
            if (random_() % 4 == 0) {
                dialog->reject();
                return;
            }
            dialog->setTextValue(QString::fromLatin1(typed[random_() % std::size(typed)]));
            dialog->accept();
            return;
        }
        // Any other modal window (none is expected) would hold the run: closed.
        widget->close();
    }

    std::mt19937& random_;
    QTimer poll_;
};

// Ends the run with what it was doing when nothing has moved on for a while.
class Watchdog {
public:
    Watchdog()
        : thread_([this] {
              std::unique_lock lock(mutex_);
              while (!done_) {
                  const auto seen = beats_;
                  if (wake_.wait_for(lock, HangAfter, [&] { return done_ || beats_ != seen; }))
                      continue;
                  std::fprintf(stderr, "no progress for %llds during: %s\n",
                               static_cast<long long>(HangAfter.count()), doing_.c_str());
                  std::abort();
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void beat(const std::string& doing)
    {
        {
            std::lock_guard lock(mutex_);
            ++beats_;
            doing_ = doing;
        }
        wake_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    unsigned long beats_ = 0;
    std::string doing_;
    bool done_ = false;
    std::thread thread_;  // last: it starts once the rest is there
};

// The launcher's key for each window it opens.
const std::map<std::string, const char*> LauncherKey = {
    {window::frmAbout, "cmdAbout"},     {window::frmConver, "cmdUnit1"},     {window::KavoSum, "cmdSumm"},
    {window::frmStatistics, "cmdStatis"}, {window::frmEqtns, "cmdEquation"}, {window::KavoCalc, "cmdMYCalc"},
    {window::frmAuto, "cmdLease"},      {window::frmLoan, "cmdOrd"},         {window::frmAnnuity, "cmdInstall"},
    {window::frmGye, "cmdGye"},         {window::frmPresent, "cmdPresent"},  {window::frmBond, "cmdBond"},
};

// The keys that turn a window to its other pages: the calculator's equation panel, graph page
// and Assist panel, the loan's schedule, the graphs of the equations and the statistics. The
// random clicks find them too; these are pressed now and then so that every page gets its share.
const std::map<std::string, std::vector<const char*>> PageKeys = {
    {window::KavoCalc, {"cmdTeqn", "cmdTform", "cmdGraph", "cmdExitGraph", "cmdAssist"}},
    {window::frmLoan, {"cmdDetails", "cmdReturn", "cmdAmor"}},
    {window::frmEqtns, {"cmdGraph", "cmdReturn"}},
    {window::frmStatistics, {"cmdGraph", "cmdReturn"}},
};

// What is typed into a window before its page keys are pressed, so that its graph has
// something to draw: box name, index and the keys.
struct Entry {
    const char* box;
    int index;
    const char* keys;
};
const std::map<std::string, std::vector<Entry>> Entries = {
    {window::frmEqtns, {{"txtBBB", 1, "2"}, {"txtBBB", 2, "3"}, {"txtBBB", 3, "4"}}},
    {window::frmStatistics, {{"txtBBB", 1, "3"}, {"txtBBB", 2, "5"}, {"txtBBB", 3, "8"}, {"txtBBB", 4, "13"}}},
};

struct WindowFigures {
    int events = 0;
    double longestMs = 0;      // processor time
    std::string longest;       // the event that took longestMs
    double longestWallMs = 0;  // the wall clock's longest, of any event
};

// The processor time this thread has used.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

class RandomUser : public testsupport::Seeded<> {
protected:
    RandomUser()
    {
        binder.quit = [] {};  // closing the last window must not end the test run
        artwork::registerAll(pictures);
        app::registerAllWindows(desktop);
        desktop.show(window::frmMain);
        binder.sync();
    }

    // ---- the windows on screen ----

    QWidget* windowOf(const std::string& name) const
    {
        const ui::Form* form = desktop.existing(name);
        return form && form->Loaded() ? binder.window(*form) : nullptr;
    }
    std::string nameOf(const QWidget* window) const
    {
        for (const char* name : window::all)
            if (window && windowOf(name) == window)
                return name;
        return {};
    }
    std::vector<std::string> openWindows() const
    {
        std::vector<std::string> open;
        for (const char* name : window::all)
            if (windowOf(name))
                open.emplace_back(name);
        return open;
    }
    // The active one of the program's windows, made so first when none is.
    QWidget* activeWindow()
    {
        QWidget* active = QApplication::activeWindow();
        if (!nameOf(active).empty())
            return active;
        const std::vector<std::string> open = openWindows();
        if (open.empty())
            return nullptr;
        return activate(open[rng() % open.size()]);
    }
    QWidget* activate(const std::string& name)
    {
        QWidget* w = windowOf(name);
        if (!w)
            return nullptr;
        timed(name, "activate", [w] {
            w->activateWindow();
            QApplication::processEvents();
        });
        return w;
    }

    ui::Control* control(const std::string& form, const char* name, int index = -1) const
    {
        const ui::Form* f = desktop.existing(form);
        return f ? f->find(name, index) : nullptr;
    }
    // The control's widget is what a click at its centre meets: shown, inside its window and
    // under nothing else.
    bool clickable(const ui::Control& c, QPoint* centre = nullptr) const
    {
        QWidget* w = binder.widget(c);
        if (!w || !w->isVisible() || !w->isEnabled())
            return false;
        QWidget* window = w->window();
        const QPoint at = w->mapTo(window, w->rect().center());
        QWidget* hit = window->childAt(at);
        if (!window->rect().contains(at) || !hit || (hit != w && !w->isAncestorOf(hit)))
            return false;
        if (centre)
            *centre = at;
        return true;
    }

    // ---- the user's events, each timed ----

    // What the program's event loop does once an event is handled: runs what it posted and
    // deletes what went (a loop this test does not run would keep closed windows forever).
    static void settle()
    {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void timed(const std::string& form, const std::string& what, const std::function<void()>& event)
    {
        const std::string doing =
            "seed " + std::to_string(GetParam()) + ", action " + std::to_string(action) + ", " + form + ": " + what;
        watchdog.beat(doing);
        QElapsedTimer clock;
        clock.start();
        const double cpuBefore = threadCpuMs();
        event();
        settle();  // what the event posted is part of its handling
        const double ms = threadCpuMs() - cpuBefore, wallMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        WindowFigures& f = figures[form];
        ++f.events;
        if (ms > f.longestMs) {
            f.longestMs = ms;
            f.longest = what;
        }
        f.longestWallMs = std::max(f.longestWallMs, wallMs);
        EXPECT_LT(ms, LongestEventMs) << doing << ": processor time";
        EXPECT_LT(wallMs, LongestWaitMs) << doing << ": wall clock";
    }

    void clickAt(QWidget* window, QPoint at, bool twice = false)
    {
        const std::string form = nameOf(window);
        const QWidget* hit = window->childAt(at);
        const std::string what = std::string(twice ? "double click" : "click") + " at " + std::to_string(at.x()) + "," +
                                 std::to_string(at.y()) + " on " +
                                 (hit ? hit->objectName().toStdString() + " (" + hit->metaObject()->className() + ")"
                                      : std::string("the window"));
        QPointer<QWindow> handle = window->windowHandle();
        timed(form, what, [handle, at, twice] {
            if (!handle)
                return;
            if (twice)
                QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, at);
            else
                QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, at);
        });
    }

    void dragIn(QWidget* window, QPoint from, QPoint to)
    {
        QPointer<QWindow> handle = window->windowHandle();
        timed(nameOf(window), "drag from " + std::to_string(from.x()) + "," + std::to_string(from.y()) + " to " +
                                  std::to_string(to.x()) + "," + std::to_string(to.y()),
              [handle, from, to] {
                  if (handle)
                      QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
                  if (handle)
                      QTest::mouseMove(handle, to);
                  if (handle)
                      QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, to);
              });
    }

    // A click at the centre of a control of the window, as a user aims at it.
    bool clickControl(const std::string& form, const char* name, int index = -1)
    {
        ui::Control* c = control(form, name, index);
        QPoint at;
        if (!c || !clickable(*c, &at))
            return false;
        clickAt(binder.widget(*c)->window(), at);
        return true;
    }

    void pressPageKey(const std::string& form, const char* key)
    {
        if (clickControl(form, key))
            ++pagesTurned[form + "." + key];
    }

    void randomKey(QWidget* window)
    {
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* name;
        };
        static const Key special[] = {
            {Qt::Key_Tab, Qt::NoModifier, "Tab"},
            {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
            {Qt::Key_Return, Qt::NoModifier, "Enter"},
            {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
            {Qt::Key_Escape, Qt::NoModifier, "Escape"},
            {Qt::Key_Left, Qt::NoModifier, "Left"},
            {Qt::Key_Right, Qt::NoModifier, "Right"},
            {Qt::Key_Up, Qt::NoModifier, "Up"},
            {Qt::Key_Down, Qt::NoModifier, "Down"},
            {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
            {Qt::Key_Delete, Qt::NoModifier, "Delete"},
            {Qt::Key_Space, Qt::NoModifier, "Space"},
            {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
            {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
        };
        // Digits and what goes with numbers most, then letters.
        static const std::string typed = "0123456789012345678901234567890123456789.-+*/=%(),eE";
        static const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        QPointer<QWindow> handle = window->windowHandle();
        const unsigned r = rng() % 100;
        if (r < 45) {
            const Key& k = special[rng() % std::size(special)];
            timed(nameOf(window), std::string("key ") + k.name, [handle, k] {
                if (handle)
                    QTest::keyClick(handle, k.key, k.modifiers);
            });
            return;
        }
        typeKey(r < 85 ? typed[rng() % typed.size()] : letters[rng() % letters.size()]);
    }

    // A character typed on the active window.
    void typeKey(char c)
    {
        QWidget* window = QApplication::activeWindow();
        if (nameOf(window).empty())
            return;
        QPointer<QWindow> handle = window->windowHandle();
        timed(nameOf(window), std::string("key ") + c, [handle, c] {
            if (handle)
                QTest::keyClick(handle, c);
        });
    }

    // Opens or brings up the window with its key on the launcher, bringing the key into view
    // first as a user does: the wide layout, then the finance column.
    void openThroughLauncher(const std::string& name)
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            ASSERT_NE(windowOf(window::frmMain), nullptr);
            activate(window::frmMain);
            if (clickControl(window::frmMain, LauncherKey.at(name))) {
                ASSERT_NE(windowOf(name), nullptr) << name << " did not open from the launcher";
                return;
            }
            if (!clickControl(window::frmMain, "cmdFinances")) {
                ASSERT_TRUE(clickControl(window::frmMain, "imgExit")) << "the launcher cannot be resized";
            }
        }
        FAIL() << "the launcher's key for " << name << " never came into view";
    }

    void closeWindow(QWidget* window)
    {
        QPointer<QWidget> w = window;
        timed(nameOf(window), "close box", [w] {
            if (w)
                w->close();
        });
    }

    // Every window opened through the launcher, and every page of those that have more.
    void openEverything()
    {
        for (const auto& [name, key] : LauncherKey) {
            openThroughLauncher(name);
            if (HasFatalFailure())
                return;
        }
        for (const auto& [name, keys] : PageKeys) {
            activate(name);
            if (auto entries = Entries.find(name); entries != Entries.end())
                for (const Entry& e : entries->second)
                    if (clickControl(name, e.box, e.index))
                        for (const char* c = e.keys; *c; ++c)
                            typeKey(*c);
            for (const char* key : keys)
                pressPageKey(name, key);
        }
        settle();
    }

    // One random action on the active window.
    void act()
    {
        QWidget* window = activeWindow();
        if (!window) {
            desktop.show(window::frmMain);  // the user starts the program again
            binder.sync();
            return;
        }
        const std::string name = nameOf(window);
        const unsigned r = rng() % 1000;
        if (r < 240) {  // anywhere in the window
            const int x = static_cast<int>(rng() % static_cast<unsigned>(window->width()));
            const int y = static_cast<int>(rng() % static_cast<unsigned>(window->height()));
            clickAt(window, QPoint(x, y));
        } else if (r < 480) {  // somewhere on a widget a user aims at
            const QList<QWidget*> children = window->findChildren<QWidget*>();
            QWidget* aim = children.isEmpty() ? window : children[static_cast<qsizetype>(rng() % children.size())];
            QRect box = aim->rect();
            if (aim->isVisible() && !box.isEmpty()) {
                const int x = box.left() + static_cast<int>(rng() % static_cast<unsigned>(box.width()));
                const int y = box.top() + static_cast<int>(rng() % static_cast<unsigned>(box.height()));
                const QPoint at(x, y);
                const QPoint there = aim->mapTo(window, at);
                if (window->rect().contains(there))
                    clickAt(window, there, rng() % 25 == 0);
            }
        } else if (r < 500) {
            const auto point = [&] {
                const int x = static_cast<int>(rng() % static_cast<unsigned>(window->width()));
                return QPoint(x, static_cast<int>(rng() % static_cast<unsigned>(window->height())));
            };
            const QPoint from = point();
            dragIn(window, from, point());
        } else if (r < 940) {
            randomKey(window);
        } else if (r < 965) {
            const std::vector<std::string> open = openWindows();
            activate(open[rng() % open.size()]);
        } else if (r < 975) {
            if (name != window::frmMain)
                closeWindow(window);
        } else if (r < 985) {
            auto it = LauncherKey.begin();
            std::advance(it, rng() % LauncherKey.size());
            openThroughLauncher(it->first);
        } else if (auto keys = PageKeys.find(name); keys != PageKeys.end()) {
            pressPageKey(name, keys->second[rng() % keys->second.size()]);
        }
    }

    CountingPrintDevice printDevice;
    ui::qt::QtDialogs dialogs;
    ui::qt::QtClipboard clipboard;
    testsupport::RecordingHelp help;
    ui::qt::QtTextMetrics metrics;
    ui::qt::PictureRegistry pictures;
    ui::Desktop desktop{ui::Services{dialogs, clipboard, printDevice, help, metrics}};
    ui::qt::Binder binder{desktop, pictures};

    std::mt19937 rng{GetParam()};
    BoxAnswerer answerer{rng};
    Watchdog watchdog;
    std::map<std::string, WindowFigures> figures;
    int action = 0;  // the random action under way
    std::map<std::string, int> pagesTurned;  // "form.key": the presses of each page key
};

TEST_P(RandomUser, EveryWindowTakesRandomClicksAndKeysQuicklyAndWithoutGrowing)
{
    // Every window and every page of those that have more, as at each checkpoint below.
    openEverything();
    if (HasFatalFailure())
        return;

    // The memory in use is read with every window open, as the user opens them through the
    // launcher, so that what a window holds while it is open does not count as growth.
    const double rssBefore = benchsupport::residentKb();
    std::vector<double> heap;
    const int actions = testsupport::actions(ActionsPerSeed);
    for (action = 0; action < actions && !HasFatalFailure(); ++action) {
        act();
        if (action % Checkpoint == Checkpoint - 1) {
            openEverything();
            // The style's pixmap cache fills up to Qt's own limit as new key sizes and colours
            // are drawn: it is emptied so that it does not count as the windows' memory.
            QPixmapCache::clear();
            heap.push_back(heapKb());
        }
    }
    const double rssAfter = benchsupport::residentKb();
    ASSERT_GE(heap.size(), 4u);

    // The figures a reader of the run wants: events and the longest one per window.
    for (const auto& [name, f] : figures)
        std::printf("  %-14s %6d events, longest %4.0f ms of processor time (%s), %4.0f ms on the clock\n",
                    name.c_str(), f.events, f.longestMs, f.longest.c_str(), f.longestWallMs);
    std::string samples;
    for (double kb : heap)
        samples += " " + std::to_string(static_cast<long>(kb / 1024));
    std::printf("  boxes answered %d, input boxes %d, pages printed %d; resident %.0f -> %.0f MB; heap in use (MB):%s\n",
                answerer.messages, answerer.inputs, printDevice.pages, rssBefore / 1024, rssAfter / 1024,
                samples.c_str());

    std::string turned;
    for (const auto& [key, presses] : pagesTurned)
        turned += " " + key + " " + std::to_string(presses);
    std::printf("  page keys pressed:%s\n", turned.c_str());

    for (const char* name : window::all)
        EXPECT_GT(figures[name].events, 20) << name << " hardly saw the user";
    for (const auto& [name, keys] : PageKeys)
        for (const char* key : keys)
            EXPECT_GT(pagesTurned[name + "." + key], 0) << name << "'s " << key << " was never pressed";
    // Past the first half the windows hold all they will: what is in use then stays, give or
    // take what the user's entries keep.
    const double middle = heap[heap.size() / 2 - 1], end = std::max(heap.back(), heap[heap.size() - 2]);
    EXPECT_LT(end - middle, GrowthKb) << "the heap in use grew from " << middle << " kB to " << end << " kB";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomUser, testsupport::seeds(), testsupport::seedName);

}  // namespace
