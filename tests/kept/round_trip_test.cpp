// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What each window keeps across a close is what it finds again in the next run: a window
// closed and opened again in one run, and the same window opened in a new run that took back
// the first run's file, look the same, control for control, and keep the same fields.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "calc/calc_keys.h"
#include "kept_fixture.h"
#include "statistics/frmStatistics.h"
#include "sumchart/KavoSum.h"
#include "support/engine_access.h"
#include "support/seeds.h"

namespace {

using kepttest::ProgramRun;

void expectSameLooks(ProgramRun& a, ProgramRun& b, const char* name, const std::string& when)
{
    const auto inA = kepttest::looks(a.form(name));
    const auto inB = kepttest::looks(b.form(name));
    for (const auto& [control, look] : inA) {
        const auto there = inB.find(control);
        if (there == inB.end()) {
            ADD_FAILURE() << name << ": " << control << " missing " << when;
            continue;
        }
        EXPECT_EQ(there->second, look) << name << ": " << control << " " << when;
    }
}

// Closes `name` in run `a`, carries a's file to a new run and opens the window in both; the
// two must agree. Returns the new run, for the test's own checks.
std::unique_ptr<ProgramRun> reopenInBoth(ProgramRun& a, const char* name)
{
    ui::Form& closing = a.form(name);
    if (closing.Loaded())
        a.d.closeBox(closing);
    const std::string file = a.kept();
    a.d.desktop.show(name);

    auto b = std::make_unique<ProgramRun>();
    const std::optional<app::NotTaken> refused = app::restoreKept(b->d.desktop, file);
    EXPECT_FALSE(refused) << refused->window << ": " << refused->detail << "\n" << file.substr(0, 400);
    b->d.desktop.show(name);
    expectSameLooks(a, *b, name, "when opened");
    EXPECT_TRUE(b->kept() == a.kept()) << name << ": the windows keep other fields";
    return b;
}

TEST(KeptAcrossRuns, CalculatorMemoriesHistoryAndASolvedFormula)
{
    ProgramRun a;
    auto& k = a.window<calc::KavoCalc>(window::KavoCalc);
    calctest::press(k, calctest::keyList("7 M+1 CA 2.5 M+2 CA 2 + 3 = CA 6 X 7 = CA"));
    calctest::press(k, calctest::keyList("Eqn Y=f(T) T x2 - 2 = solve"));
    auto b = reopenInBoth(a, window::KavoCalc);
    auto& kb = *b->d.desktop.form<calc::KavoCalc>(window::KavoCalc);
    EXPECT_EQ(calctest::state(kb.engine).Memories[1], 7);
    EXPECT_EQ(calctest::state(kb.engine).Memories[2], 2.5);
    EXPECT_EQ(kb.MMMout[1].Caption(), "7");
    EXPECT_EQ(kb.MMMout[2].Caption(), "2.5");
    // The two roots of T² = 2 in the next free memories.
    ASSERT_TRUE(calctest::state(kb.engine).Memories[3].toDouble() && calctest::state(kb.engine).Memories[4].toDouble());
    EXPECT_NEAR(std::abs(calctest::state(kb.engine).Memories[3].number()), std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(calctest::state(kb.engine).Memories[3].number() + calctest::state(kb.engine).Memories[4].number(), 0, 1e-9);
    // The calculations, newest first, with their results; the formula saved as entry 1.
    const auto& texts = calctest::state(kb.engine).CalcText;
    EXPECT_NE(std::find(texts.begin(), texts.end(), " 6 X 7 ="), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), " 2 + 3 ="), texts.end());
    const auto at = std::find(texts.begin(), texts.end(), " 6 X 7 =") - texts.begin();
    EXPECT_EQ(calctest::state(kb.engine).CalcResult[static_cast<size_t>(at)], "42");
    EXPECT_NE(calctest::state(kb.engine).EntryText[1], "");
    // The saved formula still evaluates: f(3) = 3² − 2.
    const std::optional<double> f3 = kb.evaluate(1, 3);
    ASSERT_TRUE(f3.has_value());
    EXPECT_NEAR(*f3, 7, 1e-12);
}

TEST(KeptAcrossRuns, StatisticsDataAndLimit)
{
    ProgramRun a;
    auto& w = a.window<statistics::frmStatistics>(window::frmStatistics);
    for (const char* t : {"2", "4", "", "6"}) {
        ui::TextBox* focused = nullptr;
        for (int r = 1; r <= 20; ++r)
            if (w.ActiveControl() == &w.txtBBB[static_cast<size_t>(r)])
                focused = &w.txtBBB[static_cast<size_t>(r)];
        ASSERT_NE(focused, nullptr);
        a.d.type(*focused, t);
        a.d.keyPress(w, ui::keys::Return);
    }
    a.d.type(w.txtAim[2], "3", &w.cmdCalc);
    a.d.click(w.cmdExit);
    auto b = reopenInBoth(a, window::frmStatistics);
    auto& wb = *b->d.desktop.form<statistics::frmStatistics>(window::frmStatistics);
    EXPECT_EQ(wb.txtBBB[1].Text(), "2.");
    EXPECT_EQ(wb.txtBBB[2].Text(), "4.");
    EXPECT_EQ(wb.txtBBB[3].Text(), "");
    EXPECT_EQ(wb.txtBBB[4].Text(), "6.");
    EXPECT_EQ(wb.lblDDD[0].Caption(), "3");   // three values
    EXPECT_EQ(wb.lblDDD[1].Caption(), "12");  // 2 + 4 + 6
    EXPECT_EQ(wb.lblDDD[2].Caption(), "4");
    EXPECT_EQ(wb.txtAim[2].Text(), "3.");
    EXPECT_EQ(wb.lblDDD[4].Caption(), "1");  // one value, 2, below the limit
}

TEST(KeptAcrossRuns, SummationChartCells)
{
    ProgramRun a;
    auto& w = a.window<sumchart::KavoSum>(window::KavoSum);
    const std::pair<int, const char*> typed[] = {{1, "12.5"}, {2, "7.25"}, {13, "100"}};
    for (const auto& [cell, text] : typed) {
        a.d.type(w.txtAAA[cell], text);
        a.d.click(w.cmdCalc);
    }
    auto b = reopenInBoth(a, window::KavoSum);
    auto& wb = *b->d.desktop.form<sumchart::KavoSum>(window::KavoSum);
    EXPECT_EQ(wb.CellVal[1], numeric::Decimal::parse("12.5").value());
    EXPECT_EQ(wb.CellVal[2], numeric::Decimal::parse("7.25").value());
    EXPECT_EQ(wb.CellVal[13], numeric::Decimal(100));
    EXPECT_EQ(wb.SumAA, numeric::Decimal::parse("19.75").value());
    EXPECT_NE(wb.txtAAA[1].Text().find("12.5"), std::string::npos);
    EXPECT_NE(wb.lblAmt[1].Caption().find("19.75"), std::string::npos);
}

// A user does anything at all in each window; whatever it leaves, the next run finds the
// window as a reopening does.
struct Window {
    const char* name;
    int actions;
    // What is typed stays in what the window keeps; the others clear at Load or Delete.
    bool keepsWhatIsTyped;
};
const Window Windows[] = {
    {window::KavoCalc, 40, true},   {window::frmStatistics, 60, true}, {window::KavoSum, 60, true},
    {window::frmAnnuity, 60, true}, {window::frmPresent, 60, true},    {window::frmBond, 60, true},
    {window::frmLoan, 60, true},    {window::frmGye, 60, false},       {window::frmAuto, 60, true},
    {window::frmEqtns, 60, false},  {window::frmConver, 60, false},
};

class AnyWork : public testsupport::Seeded<> {};

TEST_P(AnyWork, EveryWindowReopensInTheNextRunAsInTheSame)
{
    for (const Window& w : Windows) {
        SCOPED_TRACE(w.name);
        std::mt19937 random(GetParam());
        ProgramRun a;
        a.d.desktop.show(w.name);
        const std::string fresh = a.kept();
        for (int i = 0; i < testsupport::actions(w.actions); ++i) {
            ui::Form& f = a.form(w.name);
            if (!f.Loaded())
                a.d.desktop.show(w.name);
            kepttest::randomAction(a.d, f, random);
        }
        if (w.keepsWhatIsTyped) {
            EXPECT_TRUE(a.kept() != fresh) << "the work reached nothing that is kept";
        }
        auto b = reopenInBoth(a, w.name);
        // The same work goes on the same way in both: nothing left out of the file steers it.
        std::mt19937 onA(GetParam() + 1), onB(GetParam() + 1);
        const size_t saidInA = a.d.messages().size();
        for (int i = 0; i < testsupport::actions(w.actions / 2) && !HasFailure(); ++i) {
            for (auto [run, random] : {std::pair{&a, &onA}, std::pair{b.get(), &onB}}) {
                if (!run->form(w.name).Loaded())
                    run->d.desktop.show(w.name);
                kepttest::randomAction(run->d, run->form(w.name), *random);
            }
            expectSameLooks(a, *b, w.name, "after action " + std::to_string(i));
        }
        const std::vector<std::string> inA = a.d.messageTexts();
        EXPECT_EQ(std::vector<std::string>(inA.begin() + static_cast<std::ptrdiff_t>(saidInA), inA.end()),
                  b->d.messageTexts());
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, AnyWork, testsupport::seeds(), testsupport::seedName);

}  // namespace
