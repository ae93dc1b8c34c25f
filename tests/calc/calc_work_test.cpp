// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator's long work off the window's thread, as values: a solve, a trace or an aid
// starts from the state as it stands and gives back what it changed, so that a figure another
// copy changed meanwhile stays; closing the window stops the work and drops its result; a work
// that throws is told and the calculator goes on; the formula's replays a job makes are told on
// the window's thread.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "calc_keys.h"
#include "kept/merge.h"
#include "support/kept_fields.h"

namespace {

using calc::KavoCalc;
using calctest::Session;
using Clock = std::chrono::steady_clock;

void clickAid(Session& s, ui::Button KavoCalc::*aid)
{
    s.d.click(s.k().cmdAssist);
    s.d.click(s.k().*aid);
}

// The figures another copy hands over: memory 4, pasted value 1 and the newest calculation.
struct OtherCopy {
    Session other;
    OtherCopy()
    {
        other.press("3 M+4 CA");
        other.d.clipboard.text = "7";
        other.press("Paste CA 7 X 6 =");
    }
    // Taken into `k`, as a look of the kept work takes them.
    void handTo(KavoCalc& k)
    {
        kept::Tree record = testsupport::keptRecordOf(k);
        const kept::Tree theirs = testsupport::keptRecordOf(other.k());
        record["Memories"][4] = theirs["Memories"][4];
        record["PastePool"][1] = theirs["PastePool"][1];
        for (const char* key : {"CalcText", "CalcResult", "CalcColor", "CalcLog"})
            record[key][1] = theirs[key][1];
        testsupport::takeKept(k, record);
    }
};

struct Job {
    const char* name;
    const char* before;  // keys typed first: memory 4 holds 5, which the job does not write
    std::function<void(Session&)> work;
};
std::ostream& operator<<(std::ostream& os, const Job& j) { return os << j.name; }

const Job Jobs[] = {
    {"Solve", "5 M+4 CA Eqn Y=f(T) T x2 - 2 =", [](Session& s) { s.press("solve"); }},
    {"EqualsAtANewT", "5 M+4 CA Eqn Y=f(T) T x2 - 5 = T= 3 =", [](Session& s) { s.press("T= 2 ="); }},
    {"Graph", "5 M+4 CA Eqn Y=f(T) T x2 - 2 =", [](Session& s) { s.d.click(s.k().cmdGraph); }},
    {"Integral", "3 M+2 CA 5 M+4 CA Eqn Y=f(T) T x2 X T sin =", [](Session& s) { clickAid(s, &KavoCalc::cmdIntegral); }},
};

class WorkMeanwhile : public testing::TestWithParam<Job> {};

// What another copy's take changed while the work ran stays once its result is in; the result
// is what the work gives when the take comes after it.
TEST_P(WorkMeanwhile, AFigureTakenWhileTheWorkRunsSurvivesItsResult)
{
    const Job& job = GetParam();
    OtherCopy other;
    Session direct;
    direct.press(job.before);
    job.work(direct);
    other.handTo(direct.k());

    Session s;
    KavoCalc& k = s.k();
    s.press(job.before);
    s.d.worker.hold = true;
    job.work(s);
    ASSERT_EQ(s.d.worker.held(), 1u);
    other.handTo(k);
    EXPECT_EQ(k.MMMout[4].Caption(), "3");
    s.d.worker.release();
    ASSERT_FALSE(k.working());

    EXPECT_EQ(k.engine.state().Memories[4], 3);
    EXPECT_EQ(k.MMMout[4].Caption(), "3");
    EXPECT_EQ(k.engine.state().PastePool[1], 7);
    EXPECT_EQ(k.engine.state().CalcText[1], " 7 X 6 =");
    EXPECT_EQ(k.engine, direct.k().engine);
    EXPECT_EQ(s.display(), direct.display());
    EXPECT_EQ(s.formula(), direct.formula());
    EXPECT_EQ(s.messages(), direct.messages());
    for (size_t m = 1; m <= 4; ++m)
        EXPECT_EQ(k.MMMout[m].Caption(), direct.k().MMMout[m].Caption()) << m;
}

INSTANTIATE_TEST_SUITE_P(Jobs, WorkMeanwhile, testing::ValuesIn(Jobs),
                         [](const testing::TestParamInfo<Job>& info) { return std::string(info.param.name); });

// A memory the solve fills with a root that another copy's take changed meanwhile holds the
// root, as the formula line says: the solve is this copy's latest work on it. (The kept work
// takes nothing while the window works, and a figure both copies changed is then a conflict
// told to both users.)
TEST(CalcWork, AMemoryTheSolveFillsHoldsItsRoot)
{
    Session other;
    other.press("8 M+1");
    Session s;
    KavoCalc& k = s.k();
    calctest::typeFormula(s, "T x2 - 2");
    s.d.worker.hold = true;
    s.press("solve");
    testsupport::takeOthersFields(k, other.k(), {"memory 1"});
    EXPECT_EQ(k.MMMout[1].Caption(), "8");
    s.d.worker.release();
    const double m1 = k.engine.state().Memories[1].number(), m2 = k.engine.state().Memories[2].number();
    EXPECT_NEAR(std::abs(m1), std::sqrt(2.0), 1e-14);
    EXPECT_NEAR(m1, -m2, 1e-14);
    EXPECT_NE(s.formula().find("Mem  # 1 : 2 Ans."), std::string::npos) << s.formula();
    EXPECT_TRUE(s.messages().empty());
}

// The formula's replays that a job makes are told on the window's thread, each while the window
// still works, as many as the same work at once makes.
TEST(CalcWork, AJobsReplaysAreToldOnTheWindowsThreadWhileItWorks)
{
    for (const Job& job : Jobs) {
        Session direct;
        direct.press(job.before);
        long directReplays = 0;
        direct.k().onFormulaReplay = [&] { ++directReplays; };
        job.work(direct);

        Session s;
        KavoCalc& k = s.k();
        s.press(job.before);
        long told = 0, elsewhere = 0, notWorking = 0;
        const std::thread::id windows = std::this_thread::get_id();
        k.onFormulaReplay = [&] {
            ++told;
            elsewhere += std::this_thread::get_id() != windows;
            notWorking += !k.working();
        };
        s.d.worker.hold = true;
        job.work(s);
        const long beforeRelease = told;
        s.d.worker.release();
        EXPECT_GT(told - beforeRelease, 0) << job.name;
        EXPECT_EQ(told, directReplays) << job.name;
        EXPECT_EQ(elsewhere, 0) << job.name;
        EXPECT_EQ(notWorking, beforeRelease) << job.name << ": the replays before the work are the key's own";
    }
}

// A formula long enough that its solve takes a while: 24 sines, whose sum less 0.5 has roots.
std::string slowFormula()
{
    std::string keys = "T sin";
    for (int i = 2; i <= 24; ++i)
        keys += " + ( " + std::to_string(i) + " X T ) sin / " + std::to_string(i);
    return "Eqn Y=f(T) " + keys + " - 0.5 =";
}

// Closing the window while a real solve runs stops it at its next evaluation: the job ends at
// once, nothing of the solve lands (no root in the memories, none with the formula), even in the
// window opened again meanwhile, which takes the keys at once.
TEST(CalcWork, ClosingTheWindowMidSolveStopsItAndDropsItsResult)
{
    Session direct;
    direct.press(slowFormula(), calctest::Reach::Keyboard);
    const auto started = Clock::now();
    direct.press("solve");
    const auto whole = Clock::now() - started;
    ASSERT_NE(direct.k().engine.state().Memories[1], 0) << "the solve finds roots";

    Session s;
    KavoCalc& k = s.k();
    s.press(slowFormula(), calctest::Reach::Keyboard);
    const calc::EntryRow row = k.engine.state().EntryTable[1];
    s.d.worker.hold = true;
    s.press("solve");
    ASSERT_TRUE(k.working());
    std::this_thread::sleep_for(whole / 10);  // well inside the solve
    const auto closing = Clock::now();
    k.Unload();
    EXPECT_FALSE(k.working());
    s.d.desktop.show(KavoCalc::Name);
    ASSERT_TRUE(k.Loaded());
    EXPECT_FALSE(k.working());
    s.press("CA 7 X 6 =");
    s.d.worker.release();  // waits for the job to end
    const auto ending = Clock::now() - closing;
    EXPECT_LT(ending, whole / 4) << std::chrono::duration<double>(whole).count() << " s for the whole solve";
    EXPECT_LT(ending, std::chrono::seconds(5));
    EXPECT_EQ(s.display(), "42");
    for (size_t m = 1; m <= calc::MemoryCount; ++m)
        EXPECT_EQ(k.engine.state().Memories[m], 0) << m;
    EXPECT_TRUE(k.engine.state().EntryTable[1] == row);
    EXPECT_TRUE(s.messages().empty());
}

// An aid whose numeric method throws: the user is told through the window, the aid ends as
// after any failure of its method, the user's memories are as they were, and the keys work.
TEST(CalcWork, AJobThatThrowsIsToldAndTheCalculatorGoesOn)
{
    for (const bool held : {false, true}) {
        Session s;
        KavoCalc& k = s.k();
        s.press("3 M+2 CA 5 M+3 CA Eqn Y=f(T) T x2 X T sin =");
        s.d.click(k.cmdAssist);
        calc::AidPaths aid;
        aid.button = &k.cmdIntegral;
        aid.steps = 10;
        aid.numeric = [](const calc::AidFunction& f, const calc::CalcState&) -> std::optional<double> {
            (void)f(1.0);
            throw std::length_error("vector::reserve");
        };
        std::vector<std::string> whileTold;
        s.d.dialogs.whileOpen = [&](const ui::Message&) {
            whileTold.push_back(k.cmdBack.Caption() + (k.working() ? ", working" : ""));
        };
        s.d.worker.hold = held;
        k.runIntervalAid(aid);
        s.d.worker.release();
        EXPECT_EQ(s.d.dialogs.messages,
                  (std::vector<ui::Message>{{ui::Desktop::workFailedMessage("vector::reserve"), k.Caption(), ui::MsgIcon::Exclamation}}))
            << held;
        EXPECT_EQ(whileTold, std::vector<std::string>{"Back"}) << held;
        EXPECT_FALSE(k.working()) << held;
        EXPECT_FALSE(k.aids.AssistBusy) << held;
        EXPECT_EQ(k.engine.state().Memories[3], 5) << held;
        EXPECT_EQ(k.engine.state().Memories[2], 3) << held;
        s.press("CA 7 X 6 =");
        EXPECT_EQ(s.display(), "42") << held;
    }
}

}  // namespace
