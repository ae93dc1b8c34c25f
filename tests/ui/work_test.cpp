// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Work a window runs off its thread (Desktop::work): the job gets its inputs and nothing of the
// window, the result is applied on the window's thread, and meanwhile the window takes no
// user event and its timers rest.
#include <gtest/gtest.h>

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

}  // namespace
