// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Work a window runs off its thread (Desktop::work): the job gets its inputs and nothing of the
// window, the result is applied on the window's thread, and meanwhile the window takes no
// user event and its timers rest. Closing the window stops its job; a job that throws is told.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/test_desktop.h"

using namespace ui;

namespace {

class WorkForm : public Form {
public:
    explicit WorkForm(Desktop& d) : Form(d, "frmWork")
    {
        setClientSize(4800, 3000);
        cmdStart.onClick = [this] { start(); };
        cmdCount.onClick = [this] { log.push_back("cmdCount_Click"); };
        txtValue.onChange = [this] { log.push_back("txtValue_Change"); };
        scrValue.setMax(10);
        scrValue.onChange = [this] { log.push_back("scrValue_Change"); };
        tmrTick.onTimer = [this] { log.push_back("tmrTick_Timer"); };
    }
    void Form_KeyPress(int& keyAscii) override { log.push_back("Form_KeyPress " + std::to_string(keyAscii)); }
    void Form_Unload() override { log.push_back("Form_Unload"); }

    // The sum 1 + ... + n, worked out off the window's thread.
    void start()
    {
        log.push_back("start");
        const int n = input;
        desktop().work(
            *this,
            [n] {
                long long sum = 0;
                for (int i = 1; i <= n; ++i)
                    sum += i;
                return std::make_pair(sum, std::this_thread::get_id());
            },
            [this](std::pair<long long, std::thread::id> r) {
                log.push_back("applied " + std::to_string(r.first));
                ranOn = r.second;
                appliedOn = std::this_thread::get_id();
            });
    }

    Button cmdStart{*this, "cmdStart", {120, 120, 1200, 375}, "Start"};
    Button cmdCount{*this, "cmdCount", {1440, 120, 1200, 375}, "Count"};
    TextBox txtValue{*this, "txtValue", {120, 600, 1800, 315}};
    HScrollBar scrValue{*this, "scrValue", {120, 1000, 3000, 255}};
    Timer tmrTick{*this, "tmrTick", 100};

    int input = 100;
    std::vector<std::string> log;
    std::thread::id ranOn, appliedOn;
};

using Log = std::vector<std::string>;

TEST(Work, AtOnceAppliesTheResultInsideTheHandler)
{
    testsupport::TestDesktop d;
    auto& f = d.open<WorkForm>("frmWork");
    d.click(f.cmdStart);
    EXPECT_EQ(f.log, (Log{"start", "applied 5050"}));
    EXPECT_FALSE(f.working());
}

TEST(Work, HeldTheWindowTakesNoUserEventAndItsTimersRest)
{
    testsupport::TestDesktop d;
    auto& f = d.open<WorkForm>("frmWork");
    d.worker.hold = true;
    d.click(f.cmdStart);
    ASSERT_EQ(d.worker.held(), 1u);
    EXPECT_TRUE(f.working());
    EXPECT_FALSE(f.tmrTick.running());
    // Each of the user's events is refused, never applied half way.
    d.click(f.cmdCount);
    d.click(f.cmdStart);
    d.type(f.txtValue, "12");
    d.scroll(f.scrValue, 4);
    d.keys(f, "7");
    d.keyDown(f, 'A');
    EXPECT_FALSE(ui::input::tab(f));
    d.tick(f.tmrTick);
    EXPECT_EQ(d.elapse(f, 1000), 0);
    d.closeBox(f);
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(f.txtValue.Text(), "");
    EXPECT_EQ(f.scrValue.Value(), 0);
    EXPECT_EQ(f.log, Log{"start"});

    d.worker.release();
    EXPECT_FALSE(f.working());
    EXPECT_TRUE(f.tmrTick.running());
    EXPECT_EQ(f.log, (Log{"start", "applied 5050"}));
    // The job ran on a thread of its own; the result came back to the window's.
    EXPECT_NE(f.ranOn, std::this_thread::get_id());
    EXPECT_EQ(f.appliedOn, std::this_thread::get_id());
    d.click(f.cmdCount);
    EXPECT_EQ(f.log.back(), "cmdCount_Click");
}

TEST(Work, AResultStartingMoreWorkIsHeldUntilReleasedToo)
{
    testsupport::TestDesktop d;
    auto& f = d.open<WorkForm>("frmWork");
    d.worker.hold = true;
    bool again = true;
    f.cmdCount.onClick = [&] {
        f.desktop().work(
            f, [] { return 1; },
            [&](int) {
                f.log.push_back("first");
                if (std::exchange(again, false))
                    f.start();
            });
    };
    d.click(f.cmdCount);
    d.worker.release();
    EXPECT_EQ(f.log, (Log{"first", "start", "applied 5050"}));
    EXPECT_FALSE(f.working());
}

TEST(Work, AWindowClosedMeanwhileGetsNoResult)
{
    testsupport::TestDesktop d;
    auto& f = d.open<WorkForm>("frmWork");
    d.worker.hold = true;
    d.click(f.cmdStart);
    f.Unload();  // by code: the user's close is refused
    d.worker.release();
    EXPECT_EQ(f.log, (Log{"start", "Form_Unload"}));
    EXPECT_FALSE(f.working());
}

// A job that runs until its stop is asked for: it looks at its token at each step, as the
// calculator's solves do at each evaluation.
struct Endless {
    static constexpr long Bound = 4'000'000'000;  // far beyond any wait of these tests
    std::latch started{1};
    std::atomic<long> steps = 0;
    std::atomic<bool> ended = false;
    void start(WorkForm& f)
    {
        f.cmdCount.onClick = [this, &f] {
            f.desktop().work(
                f,
                [this](std::stop_token stop) {
                    started.count_down();
                    while (!stop.stop_requested() && steps < Bound)
                        ++steps;
                    ended = true;
                    if (stop.stop_requested())
                        throw WorkStopped{};
                    return steps.load();
                },
                [&f](long) { f.log.push_back("applied"); });
        };
    }
    // Whether the job ends within a generous bound, its worker never asked.
    bool endsSoon() const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!ended && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ended && steps < Bound;
    }
};

// Closing the window asks its job to stop: the job ends soon, its result is dropped, and the
// window opened again takes the user's events at once.
TEST(Work, ClosingTheWindowStopsItsJobAndDropsItsResult)
{
    testsupport::TestDesktop d;
    auto& f = d.open<WorkForm>("frmWork");
    Endless job;
    job.start(f);
    d.worker.hold = true;
    d.click(f.cmdCount);
    job.started.wait();
    ASSERT_TRUE(f.working());
    f.Unload();
    EXPECT_FALSE(f.working());
    EXPECT_TRUE(job.endsSoon());
    f.Show();
    EXPECT_FALSE(f.working());
    d.click(f.cmdStart);
    EXPECT_EQ(f.log, (Log{"Form_Unload", "start"}));  // the new job's result is held with the old one
    d.worker.release();
    EXPECT_EQ(f.log, (Log{"Form_Unload", "start", "applied 5050"}));
    EXPECT_FALSE(f.working());
    EXPECT_TRUE(d.messages().empty());
}

// The desktop's end stops the jobs still out, before the worker goes.
TEST(Work, TheDesktopsEndStopsItsJobs)
{
    Endless job;
    testsupport::TestDesktop d;
    testsupport::TestWorker worker;
    worker.hold = true;
    auto desktop = std::make_unique<ui::Desktop>(ui::Services{d.dialogs, d.clipboard, d.printDevice, d.help, d.metrics, &worker});
    desktop->registerForm("frmWork", [](Desktop& desk) { return std::make_unique<WorkForm>(desk); });
    desktop->show("frmWork");
    auto& f = *desktop->form<WorkForm>("frmWork");
    job.start(f);
    ui::input::click(f.cmdCount);
    job.started.wait();
    desktop.reset();
    EXPECT_TRUE(job.endsSoon());
}

// A job that throws gives the user a message through its window, after the window has ended
// what it began for the job; the window then takes the user's events again.
TEST(Work, AJobThatThrowsIsToldAndTheWindowGoesOn)
{
    const struct {
        const char* name;
        std::function<void()> thrower;
        std::string told;
    } cases[] = {
        {"StandardException", [] { throw std::out_of_range("row 40 of 37"); },
         "The computation stopped on an error, and nothing of it was kept: row 40 of 37."},
        {"AnythingElse", [] { throw 7; }, "The computation stopped on an error, and nothing of it was kept."},
    };
    for (const auto& c : cases) {
        for (const bool held : {false, true}) {
            testsupport::TestDesktop d;
            auto& f = d.open<WorkForm>("frmWork");
            f.setCaption("Work window");
            f.cmdCount.onClick = [&] {
                f.desktop().work(
                    f,
                    [thrower = c.thrower] {
                        thrower();
                        return 1;
                    },
                    [&](int) { f.log.push_back("applied"); }, [&] { f.log.push_back("failed, working " + std::to_string(f.working())); });
            };
            d.dialogs.whileOpen = [&](const ui::Message&) { f.log.push_back("told, working " + std::to_string(f.working())); };
            d.worker.hold = held;
            d.click(f.cmdCount);
            d.worker.release();
            EXPECT_EQ(f.log, (Log{"failed, working 1", "told, working 0"})) << c.name;
            EXPECT_EQ(d.dialogs.messages, (std::vector<ui::Message>{{c.told, "Work window", MsgIcon::Exclamation}})) << c.name;
            EXPECT_FALSE(f.working()) << c.name;
            d.click(f.cmdStart);
            d.worker.release();
            EXPECT_EQ(f.log.back(), "applied 5050") << c.name;
        }
    }
}

}  // namespace
