// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Qt worker runs each job on a thread of its own and brings the result back through the
// event loop; the binder drops the user's input to a window whose work is out, and shows the
// wait cursor meanwhile, while the window goes on painting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <atomic>
#include <chrono>
#include <latch>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/qt_window.h"
#include "ui/controls.h"
#include "ui/input.h"
#include "ui/qt/worker.h"

namespace {

TEST(QtWorker, RunsTheJobOffTheThreadAndTheResultOnIt)
{
    ui::qt::QtWorker worker;
    std::thread::id jobOn, doneOn;
    bool done = false;
    worker.run([&] { jobOn = std::this_thread::get_id(); },
               [&] {
                   doneOn = std::this_thread::get_id();
                   done = true;
               });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 30000));
    EXPECT_NE(jobOn, std::this_thread::get_id());
    EXPECT_EQ(doneOn, std::this_thread::get_id());
}

TEST(QtWorker, JobsRunInTheOrderTheyCame)
{
    ui::qt::QtWorker worker;
    std::vector<int> ran, delivered;
    std::mutex m;
    for (int i = 0; i < 5; ++i)
        worker.run(
            [&, i] {
                const std::lock_guard lock(m);
                ran.push_back(i);
            },
            [&, i] { delivered.push_back(i); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return delivered.size() == 5; }, 30000));
    const std::lock_guard lock(m);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(delivered, ran);
}

TEST(QtWorker, GoingWaitsForTheJobAndDropsItsResult)
{
    std::latch started(1);
    std::atomic<bool> finished = false;
    bool delivered = false;
    {
        ui::qt::QtWorker worker;
        worker.run(
            [&] {
                started.count_down();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                finished = true;
            },
            [&] { delivered = true; });
        started.wait();
    }
    EXPECT_TRUE(finished);
    QCoreApplication::processEvents();
    EXPECT_FALSE(delivered);
}

// The worker's end asks the job under way to stop, and waits for it only until it has: the
// program's end never waits out a long job that looks at its token.
TEST(QtWorker, GoingStopsTheJobUnderWayAndDropsItsResult)
{
    constexpr long Bound = 4'000'000'000;  // far beyond the wait allowed
    std::latch started(1);
    std::atomic<long> steps = 0;
    bool delivered = false, laterRan = false;
    auto worker = std::make_unique<ui::qt::QtWorker>();
    worker->run(
        [&](std::stop_token stop) {
            started.count_down();
            while (!stop.stop_requested() && steps < Bound)
                ++steps;
        },
        [&] { delivered = true; });
    worker->run([&] { laterRan = true; }, [] {});
    started.wait();
    const auto before = std::chrono::steady_clock::now();
    worker.reset();
    const auto going = std::chrono::steady_clock::now() - before;
    EXPECT_LT(going, std::chrono::seconds(5));
    EXPECT_LT(steps, Bound);
    QCoreApplication::processEvents();
    EXPECT_FALSE(delivered);
    EXPECT_FALSE(laterRan);
}

// A job that throws ends there: its `done` runs, and the jobs after it run as ever.
TEST(QtWorker, AJobThatThrowsEndsAndTheNextRuns)
{
    ui::qt::QtWorker worker;
    std::vector<std::string> delivered;
    worker.run([] { throw std::runtime_error("broken"); }, [&] { delivered.push_back("first"); });
    worker.run([] {}, [&] { delivered.push_back("second"); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return delivered.size() == 2; }, 30000));
    EXPECT_EQ(delivered, (std::vector<std::string>{"first", "second"}));
}

class WorkWindow : public ui::Form {
public:
    static constexpr const char* Name = "frmWorkWindow";
    explicit WorkWindow(ui::Desktop& d) : Form(d, Name)
    {
        setClientSize(4800, 3000);
        cmdStart.onClick = [this] {
            desktop().work(*this, [] { return 42; }, [this](int v) { result = v; });
        };
        cmdCount.onClick = [this] { ++counted; };
    }

    ui::Button cmdStart{*this, "cmdStart", {120, 120, 1200, 375}, "Start"};
    ui::Button cmdCount{*this, "cmdCount", {1440, 120, 1200, 375}, "Count"};
    int result = 0, counted = 0;
};

void registerWorkWindow(ui::Desktop& d)
{
    d.registerForm(WorkWindow::Name, [](ui::Desktop& desk) { return std::make_unique<WorkWindow>(desk); });
}

class WorkWidgets : public testsupport::QtWindowTest {
protected:
    void SetUp() override { ASSERT_TRUE(activated(f)); }
    WorkWindow& f = open<WorkWindow>(registerWorkWindow);
};

TEST_F(WorkWidgets, TheWindowWaitsForItsResultAndDropsTheUsersInputMeanwhile)
{
    d.worker.hold = true;
    QTest::mouseClick(binder.widget(f.cmdStart), Qt::LeftButton);
    ASSERT_EQ(d.worker.held(), 1u);
    const QCursor* shape = QGuiApplication::overrideCursor();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->shape(), Qt::WaitCursor);
    QTest::mouseClick(binder.widget(f.cmdCount), Qt::LeftButton);
    QTest::keyClick(binder.widget(f.cmdCount), Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.counted, 0);
    EXPECT_EQ(f.result, 0);

    d.worker.release();
    EXPECT_EQ(f.result, 42);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QTest::mouseClick(binder.widget(f.cmdCount), Qt::LeftButton);
    EXPECT_EQ(f.counted, 1);
}

TEST(QtWorker, BringsAWindowsResultBackThroughTheEvents)
{
    testsupport::TestDesktop d;
    ui::qt::QtWorker worker;
    ui::Desktop desktop(ui::Services{d.dialogs, d.clipboard, d.printDevice, d.help, d.metrics, &worker});
    registerWorkWindow(desktop);
    desktop.show(WorkWindow::Name);
    auto& w = *desktop.form<WorkWindow>(WorkWindow::Name);
    ui::input::click(w.cmdStart);
    EXPECT_TRUE(w.working());
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.result == 42; }, 30000));
    EXPECT_FALSE(w.working());
    desktop.unload(w);
}

}  // namespace
