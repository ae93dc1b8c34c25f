// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// When the work is saved and when its user reads about it, on Qt's event loop: a failed save is
// tried again without input until it works, and a message waits for a quiet moment while the
// user's keys and clicks reach the calculator. Short waits stand for the program's seconds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/kept_timing.h"
#include "calc/window/kavocalc.h"
#include "kept_fixture.h"
#include "ui/qt/program_windows.h"
#include "ui/qt/services.h"

namespace {

using namespace std::chrono_literals;
using calc::KavoCalc;
using kepttest::diskFull;
using kepttest::ProgramRun;
using kepttest::TempFolder;
using kepttest::writesTried;
using kepttest::writeUnlessFull;

QApplication& application() { return *qApp; }

// A key or a click as the window system gives it: to the window that has the focus, or the
// window under the mouse; a modal box takes the key, and blocks the click.
void keyFromKeyboard(QWidget* fallback, char key)
{
    QWindow* target = QGuiApplication::focusWindow();
    QTest::keyClick(target ? target : fallback->windowHandle(), key);
}

void clickFromMouse(QWidget* w)
{
    QWidget* window = w->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(window, w->rect().center()));
}

// Looks every 5 ms for a message box open over the windows: runs `opened` as each opens, and
// answers it with Enter once `answerNow` says so, or after 10 s, so that a test whose box
// would never be answered fails instead of waiting inside it.
class BoxWatch {
public:
    BoxWatch(std::function<void(const QMessageBox&)> opened, std::function<bool()> answerNow)
        : opened_(std::move(opened)), answerNow_(std::move(answerNow))
    {
        timer_.setInterval(5ms);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }
    std::vector<std::string> texts;  // each box's, as it opened

private:
    void look()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            open_ = false;
            return;
        }
        if (!open_) {
            open_ = true;
            openFor_.start();
            texts.push_back(box->text().toStdString());
            opened_(*box);
        }
        const bool answer = answerNow_();
        if (answer || openFor_.hasExpired(10000)) {
            EXPECT_TRUE(answer) << "the box was left open";
            QTest::keyClick(box, Qt::Key_Return);
        }
    }

    std::function<void(const QMessageBox&)> opened_;
    std::function<bool()> answerNow_;
    bool open_ = false;
    QElapsedTimer openFor_;
    QTimer timer_;
};

class KeptTimingTest : public testsupport::ProgramWindowsTest {
protected:
    KeptTimingTest()
    {
        diskFull = false;
        writesTried = 0;
        work.file().setWriteCall(&writeUnlessFull);
    }

    // The calculator on screen and active, the work started on an empty folder and timed
    // with `waits`, its messages told through `dialogs`; then the disk fills.
    KavoCalc& timedOnFullDisk(const app::KeptWaits& waits, ui::Dialogs& dialogs)
    {
        auto& k = show<KavoCalc>();
        EXPECT_TRUE(activated(k));
        work.start(0);
        timing.emplace(application(), work, dialogs, binder, waits);
        diskFull = true;
        return k;
    }
    KavoCalc& timedOnFullDisk(const app::KeptWaits& waits) { return timedOnFullDisk(waits, d.dialogs); }

    // 42 stored in memory 1 by the user's keys and mouse.
    void store42(KavoCalc& k)
    {
        QWidget* window = binder.window(k);
        keyFromKeyboard(window, '4');
        keyFromKeyboard(window, '2');
        clickFromMouse(binder.widget(k.MMMin[1]));
        binder.sync();
        ASSERT_EQ(k.engine.state().Memories[1], 42);
    }

    // Memory 1 as the next run finds it.
    auto keptMemoryOne()
    {
        ProgramRun next;
        app::KeptWork nextWork(next.d.desktop, folder.path(), false);
        nextWork.start(0);
        return next.window<KavoCalc>(window::KavoCalc).engine.state().Memories[1];
    }

    std::string cannotWrite() const
    {
        return app::cannotKeepMessage(folder.path(), "cannot write the file: No space left on device");
    }

    TempFolder folder;
    app::KeptWork work{d.desktop, folder.path(), false};
    ui::qt::QtDialogs boxes;  // real message boxes, for the tests that need them
    std::optional<app::KeptTiming> timing;
};

// The disk fills, the save fails and the user is told; the disk is freed and, with no further
// input, a retry writes the work and the user is told once that it is kept again.
TEST_F(KeptTimingTest, AFailedSaveIsRetriedWithoutInputUntilItWorks)
{
    KavoCalc& k = timedOnFullDisk({.afterInput = 20ms, .firstRetry = 20ms, .longestRetry = 80ms, .quiet = 20ms});
    store42(k);
    ASSERT_TRUE(QTest::qWaitFor([&] { return writesTried >= 4 && d.messages().size() == 1; }, 20000));
    EXPECT_EQ(d.messageTexts(), std::vector<std::string>{cannotWrite()});
    diskFull = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.messages().size() == 2; }, 20000));
    EXPECT_EQ(d.messageTexts(), (std::vector<std::string>{cannotWrite(), app::keptAgainMessage(folder.path())}));
    EXPECT_EQ(keptMemoryOne(), 42);
    EXPECT_FALSE(work.failing());
    EXPECT_EQ(timing->saves.retryWait(), 0ms);
    // Kept: nothing more is tried or told.
    const int tried = writesTried;
    QTest::qWait(200);
    EXPECT_EQ(writesTried, tried);
    EXPECT_EQ(d.messages().size(), 2u);
}

// Each failure doubles the wait before the next try, up to the longest; once a save works, a
// later failure starts again from the first wait.
TEST_F(KeptTimingTest, TheWaitBetweenRetriesGrowsToItsBound)
{
    auto& k = show<KavoCalc>();
    work.start(0);
    std::vector<std::chrono::milliseconds> planned;  // after each save, the wait of the retry due
    std::optional<app::SaveSchedule> saves;
    saves.emplace(
        work, [] { return false; }, app::KeptWaits{.afterInput = 20ms, .firstRetry = 20ms, .longestRetry = 100ms});
    work.setApplied([&] {
        saves->stepDone();
        planned.push_back(saves->retryWait());
    });
    diskFull = true;
    store42(k);
    saves->input();
    ASSERT_TRUE(QTest::qWaitFor([&] { return planned.size() >= 6; }, 20000));
    EXPECT_EQ(std::vector(planned.begin(), planned.begin() + 6),
              (std::vector<std::chrono::milliseconds>{20ms, 40ms, 80ms, 100ms, 100ms, 100ms}));
    diskFull = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return planned.back() == 0ms; }, 20000));
    for (size_t i = 6; i + 1 < planned.size(); ++i)
        EXPECT_EQ(planned[i], 100ms);
    diskFull = true;
    clickFromMouse(binder.widget(k.MMMin[1]));
    saves->input();
    ASSERT_TRUE(QTest::qWaitFor([&] { return planned.back() != 0ms; }, 20000));
    EXPECT_EQ(planned.back(), 20ms);
}

// The folder is a link to a drive not mounted at the start: the start cannot keep the work,
// and is retried as a failed save is until the drive is there.
TEST_F(KeptTimingTest, AStartThatCouldNotKeepIsRetried)
{
    namespace fs = std::filesystem;
    const std::string linked = folder.path() + "/state", drive = folder.path() + "/drive";
    fs::create_directory_symlink(drive, linked);
    show<KavoCalc>();
    app::KeptWork late(d.desktop, linked, false);
    late.start(0);
    ASSERT_EQ(d.messages().size(), 1u);
    ASSERT_TRUE(late.failing());
    app::KeptTiming lateTiming(application(), late, d.dialogs, binder,
                               {.afterInput = 20ms, .firstRetry = 20ms, .longestRetry = 40ms, .quiet = 20ms});
    EXPECT_EQ(lateTiming.saves.retryWait(), 20ms);
    fs::create_directory(drive);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.messages().size() == 2; }, 20000));
    EXPECT_TRUE(fs::exists(drive + "/work.json"));
    EXPECT_EQ(d.messageTexts()[1], app::keptAgainMessage(linked));
    EXPECT_FALSE(late.failing());
}

// A retry far off does not hold back the save that input makes due.
TEST_F(KeptTimingTest, InputSavesAsBeforeWhileARetryWaits)
{
    KavoCalc& k = timedOnFullDisk({.afterInput = 20ms, .firstRetry = 60s, .longestRetry = 60s, .quiet = 20ms});
    store42(k);
    ASSERT_TRUE(QTest::qWaitFor([&] { return work.failing(); }, 20000));
    EXPECT_EQ(timing->saves.retryWait(), 60s);
    diskFull = false;
    keyFromKeyboard(binder.window(k), '7');
    ASSERT_TRUE(QTest::qWaitFor([&] { return !work.failing(); }, 20000));
    EXPECT_EQ(keptMemoryOne(), 42);
    EXPECT_EQ(timing->saves.retryWait(), 0ms);
}

// A press of the mouse, and a drag with its button held, are the user's input as much as keys
// and clicks: a message must not open under a slider's thumb.
TEST(KeptInput, HearsTheMouseWhileItsButtonIsHeld)
{
    QWidget target;
    int heard = 0;
    app::KeptInput input(application(), [&] { ++heard; });
    const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(5, 5), QPointF(5, 5), button, held, Qt::NoModifier);
        QApplication::sendEvent(&target, &e);
        return heard;
    };
    EXPECT_EQ(send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton), 0);  // only passing over
    EXPECT_EQ(send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton), 1);
    EXPECT_EQ(send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton), 2);
    EXPECT_EQ(send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton), 3);
    EXPECT_EQ(send(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton), 4);
}

// Texts wait while the user works and while another box is open, then open one a quiet
// moment, each once, in the order told; at the end the rest open at once.
TEST(QuietTeller, TextsWaitForQuietAndComeOnceInOrder)
{
    testsupport::TestDesktop d;
    bool busy = false;
    app::QuietTeller teller(d.dialogs, [&] { return busy; }, 300ms);
    teller.tell("first");
    teller.tell("second");
    teller.tell("third");
    QElapsedTimer working;
    working.start();
    while (working.elapsed() < 400) {
        teller.input();
        QTest::qWait(20);
    }
    EXPECT_TRUE(d.messages().empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.messages().size() == 1; }, 20000));
    EXPECT_EQ(d.messages()[0], app::keptWorkMessage("first"));
    EXPECT_EQ(d.messages()[0].title, "Vantorel");
    busy = true;  // a window's own box
    QTest::qWait(700);
    EXPECT_EQ(d.messageTexts(), std::vector<std::string>{"first"});
    busy = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.messages().size() == 2; }, 20000));
    teller.tell("fourth");
    teller.flush();
    EXPECT_EQ(d.messageTexts(), (std::vector<std::string>{"first", "second", "third", "fourth"}));
    EXPECT_EQ(teller.held(), 0u);
    QTest::qWait(300);
    EXPECT_EQ(d.messages().size(), 4u);
}

// The user types and clicks digits into the calculator, 40 ms apart, while the save a moment
// after the first key fails: its message waits until the user stops, then opens as a real box.
// Every digit reaches the calculator.
TEST_F(KeptTimingTest, KeysAndClicksReachTheCalculatorWhileAMessageWaits)
{
    constexpr auto Quiet = 300ms;
    KavoCalc& k = timedOnFullDisk({.afterInput = 50ms, .firstRetry = 60s, .longestRetry = 60s, .quiet = Quiet}, boxes);
    QWidget* window = binder.window(k);

    const std::string digits = "314159265358979";
    size_t sent = 0;
    bool heldWhileWorking = false;
    QElapsedTimer sinceLastInput;
    QTimer user;
    user.setSingleShot(true);
    user.setInterval(40ms);
    QObject::connect(&user, &QTimer::timeout, [&] {
        const char digit = digits[sent];
        // Every third digit by its key on screen.
        if (sent % 3 == 2)
            clickFromMouse(binder.widget(k.Number[static_cast<size_t>(digit - '0')]));
        else
            keyFromKeyboard(window, digit);
        sinceLastInput.start();
        if (++sent < digits.size())
            user.start();
        else
            heldWhileWorking = timing->messages.held() == 1;
    });
    // The box as it opens: how much of the input had come, and how long after the last.
    size_t sentWhenOpened = 0;
    qint64 quietBeforeOpening = -1;
    BoxWatch watch(
        [&](const QMessageBox&) {
            sentWhenOpened = sent;
            quietBeforeOpening = sinceLastInput.elapsed();
        },
        [&] { return sent == digits.size(); });
    user.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watch.texts.empty() && !QApplication::activeModalWidget(); }, 20000));
    binder.sync();
    EXPECT_TRUE(heldWhileWorking);
    EXPECT_EQ(sentWhenOpened, digits.size());
    EXPECT_GE(quietBeforeOpening, Quiet.count() * 9 / 10);
    EXPECT_EQ(watch.texts, std::vector<std::string>{cannotWrite()});
    // Fifteen digits, as the calculator groups them.
    EXPECT_EQ(k.Readout.Caption(), "314,159,265,358,979");
    EXPECT_EQ(shown(k.Readout).toStdString(), "314,159,265,358,979");
    EXPECT_EQ(timing->messages.held(), 0u);
}

// The user is away while the box says the work cannot be kept: the disk is freed meanwhile and
// the retries keep the work while the box still waits; the next quiet moment says so.
TEST_F(KeptTimingTest, TheWorkIsKeptWhileItsMessageWaitsForAnAnswer)
{
    KavoCalc& k = timedOnFullDisk({.afterInput = 20ms, .firstRetry = 20ms, .longestRetry = 40ms, .quiet = 50ms}, boxes);
    bool keptWhileOpen = false;
    BoxWatch watch([&](const QMessageBox&) { diskFull = false; },
                   [&] { return keptWhileOpen = keptWhileOpen || !work.failing(); });
    store42(k);
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.texts.size() == 2 && !QApplication::activeModalWidget(); }, 20000));
    EXPECT_TRUE(keptWhileOpen);
    EXPECT_EQ(watch.texts, (std::vector<std::string>{cannotWrite(), app::keptAgainMessage(folder.path())}));
    EXPECT_EQ(keptMemoryOne(), 42);
}

}  // namespace
