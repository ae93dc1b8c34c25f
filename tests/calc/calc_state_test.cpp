// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator's load, what it keeps across a close, its display and formula line
// routines and its window extras.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/palette.h"
#include "calc_keys.h"
#include "shell/frmMain.h"
#include "support/engine_access.h"
#include "version.h"

using calc::KavoCalc;
using numeric::Variant;

namespace {

class Calculator : public ::testing::Test {
protected:
    KavoCalc& k() { return s.k(); }
    void reopen()
    {
        d.closeBox(k());
        d.desktop.show(KavoCalc::Name);
    }

    calctest::Session s;
    testsupport::TestDesktop& d = s.d;
};

}  // namespace

TEST_F(Calculator, FirstOpening)
{
    EXPECT_EQ(k().Readout.Caption(), "0");
    EXPECT_EQ(k().Readout.BackColor(), 0xBBFFBBu);
    EXPECT_EQ(k().Readout.ForeColor(), calc::ink::Typing);
    EXPECT_EQ(k().BackColor(), 0x88FF88u);
    EXPECT_EQ(k().engine.state().ColorIndex, 4);
    EXPECT_EQ(k().engine.state().CalcColor[0], 4);
    EXPECT_TRUE(k().engine.state().DegreeMode);
    EXPECT_EQ(k().cmdTvalue.Caption(), " T= 1");
    EXPECT_EQ(k().engine.state().Order[0], 32);
    EXPECT_EQ(k().engine.state().Order[1], 41);
    EXPECT_EQ(k().engine.state().Order[2], 99);
    EXPECT_EQ(k().engine.state().OrderCount, 3);
    EXPECT_TRUE(k().engine.state().Recording);
    EXPECT_FALSE(k().engine.state().EvalError);
    EXPECT_EQ(k().engine.state().EntryTable[0][calc::column::InitialT], 1);
    for (int m = 1; m <= calc::MemoryCount; ++m)
        EXPECT_EQ(k().engine.state().Memories[static_cast<size_t>(m)], 0) << m;
    EXPECT_EQ(k().Top(), 1920);
    EXPECT_EQ(k().Width(), 11640);
    EXPECT_EQ(k().Height(), 6060);
    EXPECT_FALSE(k().picGraph.Visible());
    EXPECT_EQ(k().picGraph.Left(), 240);
    // Its load shows the launcher.
    ASSERT_NE(d.desktop.existing(shell::frmMain::Name), nullptr);
    EXPECT_TRUE(d.desktop.existing(shell::frmMain::Name)->Loaded());
    EXPECT_DOUBLE_EQ(k().engine.state().PiValue, M_PI);
    EXPECT_EQ(k().engine.state().TwoPi, 6.28318530717959);
}

TEST_F(Calculator, ReopeningKeepsMemoriesButTinyOnesAndThePastePool)
{
    calctest::state(k().engine).Memories[1] = 5e-13;
    calctest::state(k().engine).Memories[2] = 1e-12;
    calctest::state(k().engine).Memories[3] = -42.5;
    calctest::state(k().engine).PastePool[5] = "123";
    calctest::state(k().engine).DegreeMode = false;
    reopen();
    EXPECT_EQ(k().engine.state().Memories[1].type(), Variant::Type::Integer);
    EXPECT_EQ(k().engine.state().Memories[1], 0);
    EXPECT_EQ(k().engine.state().Memories[2], 1e-12);
    EXPECT_EQ(k().engine.state().Memories[3], -42.5);
    // Saved formulas still replay their pasted values.
    for (size_t j = 0; j <= calc::PasteSlots; ++j)
        EXPECT_EQ(k().engine.state().PastePool[j], j == 5 ? Variant("123") : Variant(calc::FreePasteSlot)) << j;
    EXPECT_TRUE(k().engine.state().DegreeMode);
    EXPECT_EQ(k().engine.state().Order[1], 41);
    // The rows show memories 1 to 4, the higher number above.
    EXPECT_EQ(k().MMMout[3].Caption(), "-42.5");
    EXPECT_EQ(k().MMMout[2].Caption(), "1E-12");
    EXPECT_EQ(k().MMMin[4].Caption(), "4");
}

TEST_F(Calculator, AnUnfinishedFormulaLineIsFiledAsRowZeroAtTheNextOpening)
{
    calctest::state(k().engine).FormulaText = " 2 + 3 X";
    calctest::face(k().engine).Readout.setCaption("3");
    reopen();
    EXPECT_EQ(k().engine.state().CalcText[0], " 2 + 3 X");
    EXPECT_EQ(k().engine.state().CalcResult[0], "0");
    EXPECT_EQ(k().engine.state().CalcText[1], "");  // not ended by "=": no shift
    EXPECT_EQ(k().engine.state().FormulaText, "");
}

TEST_F(Calculator, CAFilesAFinishedCalculationOnceAndShiftsTheHistory)
{
    calctest::state(k().engine).CalcText[1] = "older";
    calctest::state(k().engine).CalcText[35] = "oldest";
    calctest::state(k().engine).FormulaText = " 2 + 3 =";
    calctest::face(k().engine).Readout.setCaption("5");
    k().act(&calc::KeyEngine::Cancel_Click);
    EXPECT_EQ(k().engine.state().CalcText[0], " 2 + 3 =");
    EXPECT_EQ(k().engine.state().CalcText[1], " 2 + 3 =");
    EXPECT_EQ(k().engine.state().CalcResult[1], "5");
    EXPECT_EQ(k().engine.state().CalcText[2], "older");
    EXPECT_EQ(k().engine.state().CalcText[36], "");  // row 35 is gone, row 36 untouched
    EXPECT_EQ(k().Readout.Caption(), "0");
    EXPECT_TRUE(k().engine.state().EvalError);
    calctest::state(k().engine).FormulaText = " 2 + 3 =";
    k().act(&calc::KeyEngine::Cancel_Click);  // the same calculation again: no second shift
    EXPECT_EQ(k().engine.state().CalcText[2], "older");
}

TEST_F(Calculator, ShowNumberWritesTheGeneralTextForm)
{
    const struct {
        Variant value;
        const char* caption;
        double stored;
    } cases[] = {
        {0.25, "0.25", 0.25},
        {-0.25, "-0.25", -0.25},
        {1e15, "1E+15", 1e15},
        {1e15 - 1, "999999999999999", 1e15 - 1},
        {1e-4, "0.0001", 1e-4},
        {1e-5, "1E-05", 1e-5},
        {"1,234.5", "1234.5", 1234.5},
        {"", "0", 0},
        {Variant(), "0", 0},
    };
    for (const auto& c : cases) {
        Variant v = c.value;
        k().act([&](calc::KeyEngine& e) { e.showNumber(calctest::face(e).Readout, v); });
        EXPECT_EQ(k().Readout.Caption(), c.caption);
        EXPECT_EQ(v.type(), Variant::Type::Double);
        EXPECT_EQ(v.number(), c.stored);
    }
    Variant text = "abc";  // not a number: the caption stays
    k().act([&](calc::KeyEngine& e) { e.showNumber(calctest::face(e).Readout, text); });
    EXPECT_EQ(k().Readout.Caption(), "0");

    Variant empty = "";
    calctest::face(k().engine).Readout.setForeColor(calc::ink::Computed);
    k().act([&](calc::KeyEngine& e) { return e.showValue(empty); });
    EXPECT_EQ(k().Readout.Caption(), "0");
    EXPECT_EQ(k().Readout.ForeColor(), calc::ink::Stored);
}

TEST_F(Calculator, GroupDisplayDigitsGroupsFrom1000UpTo10To15)
{
    const struct {
        const char* shown;
        const char* grouped;
    } cases[] = {
        {"999.5", "999.5"}, {"1000", "1,000."}, {"12345.5", "12,345.5"}, {"-2500", "-2,500."},
        {"1E+15", "1E+15"}, {"1234.5678901234", "1,234.5678901234"}, {"abc", "abc"},
        // An exponent may still be being typed.
        {"2.5E+3", "2.5E+3"},
    };
    for (const auto& c : cases) {
        calctest::face(k().engine).Readout.setCaption(c.shown);
        k().act([&](calc::KeyEngine& e) { return e.groupDisplayDigits(); });
        EXPECT_EQ(k().Readout.Caption(), c.grouped) << c.shown;
    }
}

TEST_F(Calculator, WriteFormulaValueAppendsTheNumberByItsSize)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {2, " 2"},           {2.5, " 2.5"},       {0.125, " 0.125"}, {1.0 / 3, " 0.33333"}, {150.25, " 150.3"},
        {1e6, " 1000000"},   {1234567, " 1.235e+6"}, {-7, " -7"},   {123.96, " 124."},
    };
    for (const auto& c : cases) {
        calctest::state(k().engine).FormulaText.clear();
        k().act([&](calc::KeyEngine& e) { return e.writeFormulaValue(c.value); });
        EXPECT_EQ(k().engine.state().FormulaText, c.text) << c.value;
        EXPECT_EQ(k().lblFormula.Caption(), c.text);
    }
    calctest::state(k().engine).FormulaText = " 5";
    k().act([&](calc::KeyEngine& e) { return e.writeFormulaValue(Variant("")); });
    EXPECT_EQ(k().engine.state().FormulaText, " 5");
}

TEST_F(Calculator, WriteFunctionValuePutsAFunctionValueInBraces)
{
    calctest::state(k().engine).FormulaText.clear();
    k().act([&](calc::KeyEngine& e) { return e.formulaFunctionValue(100000.0); });
    EXPECT_EQ(k().engine.state().FormulaText, "{ 100000} ");
    EXPECT_EQ(k().lblFormula.Caption(), "{ 100000} ");
    calctest::state(k().engine).EqnOpen = true;
    calctest::state(k().engine).FormulaText = " T";
    calctest::face(k().engine).lblFormula.setCaption("");
    k().act([&](calc::KeyEngine& e) { return e.formulaFunctionValue(100000.0); });
    EXPECT_EQ(k().engine.state().FormulaText, " T");
    EXPECT_EQ(k().lblFormula.Caption(), " T");
}

TEST_F(Calculator, WhileAFormulaIsTypedSymbolsStandForTheirValues)
{
    // The key log after its header, the function key's own code last (sin is 36).
    const struct {
        std::vector<int16_t> keys;
        double value;
        const char* text;
    } cases[] = {
        {{33, 36}, 0.5, " T"},
        {{33, 12, 36}, -0.5, " -T"},
        {{67, 36}, 4, " M7"},
        {{33, 43, 36}, 0.5, " T"},
        {{3, 43, 36}, 3, " 3"},
        {{33, 23, 3, 43, 36}, 3, " 3"},
    };
    calctest::state(k().engine).EqnState = calc::eqn::Typing;
    calctest::state(k().engine).RecalledMemory = 7;
    for (const auto& c : cases) {
        calctest::state(k().engine).OrderCount = 3;
        for (int16_t code : c.keys)
            k().act([&](calc::KeyEngine& e) { return e.record(code); });
        calctest::state(k().engine).FormulaText.clear();
        k().act([&](calc::KeyEngine& e) { return e.writeFormulaValue(c.value); });
        EXPECT_EQ(k().engine.state().FormulaText, c.text) << c.text;
    }
}

TEST_F(Calculator, CutFormulaAtEqualsKeepsWhatFollowsTheLastEquals)
{
    calctest::state(k().engine).FormulaText = " 5 + 3 = 8 X 2";
    k().act([&](calc::KeyEngine& e) { return e.cutFormulaAtEquals(); });
    EXPECT_EQ(k().engine.state().FormulaText, " 8 X 2");
    calctest::state(k().engine).FormulaText = " 5 + 3 =";
    k().act([&](calc::KeyEngine& e) { return e.cutFormulaAtEquals(); });
    EXPECT_EQ(k().engine.state().FormulaText, " 5 + 3 =");
    calctest::state(k().engine).EqnState = calc::eqn::Silent;  // silent: never cut
    calctest::state(k().engine).FormulaText = " 5 + 3 = 8";
    k().act([&](calc::KeyEngine& e) { return e.cutFormulaAtEquals(); });
    EXPECT_EQ(k().engine.state().FormulaText, " 5 + 3 = 8");
}

TEST_F(Calculator, SettleResultMarksACompleteValue)
{
    calctest::face(k().engine).Readout.setCaption("2.5");
    calctest::state(k().engine).FuncShown = true;
    calctest::state(k().engine).FormulaText = "{ 2.5} ";
    k().act([&](calc::KeyEngine& e) { return e.settleResult(); });
    EXPECT_EQ(k().Readout.ForeColor(), calc::ink::Computed);
    EXPECT_EQ(k().engine.state().DecimalTyped, 0);  // set, then cleared by the availability after a value
    EXPECT_EQ(k().engine.state().ValueLocked, -1);
    EXPECT_FALSE(k().Number[5].Enabled());
    EXPECT_FALSE(k().CancelEntry.Enabled());
    EXPECT_TRUE(k().frameRD.Visible());

    // Silent: the availability changes nothing, so the point stays marked.
    calctest::state(k().engine).EqnState = calc::eqn::Silent;
    calctest::face(k().engine).Number[5].setEnabled(true);
    k().act([&](calc::KeyEngine& e) { return e.settleResult(); });
    EXPECT_EQ(k().engine.state().DecimalTyped, -1);
    EXPECT_TRUE(k().Number[5].Enabled());
}

// The cover's ticks come every 25 ms; Tick(t) is the time at which the tick that begins with
// t = TimerTicks has run, counted from the load.
constexpr int Tick = 25;

TEST_F(Calculator, SlideAnimationTicksOnlyWhileTheCoverShows)
{
    ASSERT_TRUE(k().frameSlide.Visible());
    auto& timer = k().tmrTimer2;
    d.elapse(timer, Tick);  // t = 0
    EXPECT_EQ(k().imgSlide.Left(), -7590);
    EXPECT_EQ(k().imgLine.Left(), 1446);
    d.elapse(timer, 300 * Tick);  // up to the tick that began with t = 300
    EXPECT_EQ(k().imgSlide.Left(), -3729);
    d.elapse(timer, 191 * Tick);  // t = 491
    EXPECT_EQ(k().imgLine.Left(), 4980);

    // Hidden, the cover's next wake finds it so and stops the timer; nothing moves.
    calctest::face(k().engine).frameSlide.setVisible(false);
    d.elapse(timer, 120 * Tick);
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(k().imgSlide.Left(), -3729);
    EXPECT_EQ(k().imgLine.Left(), 4980);
    // Shown again, as the review shows it, the cycle goes on from where it stopped: the slide's
    // next move, at t = 601, comes 110 ticks after the show.
    calctest::face(k().engine).frameSlide.setVisible(true);
    timer.setEnabled(true);
    d.elapse(timer, 109 * Tick);
    EXPECT_EQ(k().imgSlide.Left(), -3729);
    d.elapse(timer, Tick);
    EXPECT_EQ(k().imgSlide.Left(), -3729 + 39);
    d.elapse(timer, (2092 - 601) * Tick);  // up to and including t = 2092
    EXPECT_EQ(k().imgSlide.Left(), -7590);
    EXPECT_EQ(k().imgLine.Left(), 1446);
    EXPECT_TRUE(timer.running());
}

// Behind another window, minimised or covered, the cover's slide rests and no timer of the
// calculator wakes; active again, the cycle goes on from where it stood.
TEST_F(Calculator, SlideRestsWhileTheCalculatorIsNotTheActiveWindow)
{
    struct Row {
        const char* name;
        ui::WindowView view;
    };
    const Row rows[] = {{"behind another window", ui::WindowView::Behind},
                        {"minimised or covered", ui::WindowView::OutOfView}};
    for (const Row& row : rows) {
        reopen();
        auto& timer = k().tmrTimer2;
        d.elapse(timer, 492 * Tick);  // up to the tick that began with t = 491
        ASSERT_EQ(k().imgSlide.Left(), -3729) << row.name;
        ASSERT_EQ(k().imgLine.Left(), 4980) << row.name;
        const Variant ticks = k().TimerTicks;
        ui::input::windowView(k(), row.view);
        EXPECT_FALSE(timer.running()) << row.name;
        EXPECT_EQ(d.elapse(k(), 10 * 60 * 1000), 0) << row.name;
        EXPECT_EQ(k().imgSlide.Left(), -3729) << row.name;
        EXPECT_EQ(k().imgLine.Left(), 4980) << row.name;
        EXPECT_EQ(k().TimerTicks, ticks) << row.name;
        // The slide's next move, at t = 601, comes 110 ticks after the calculator is active again.
        ui::input::windowView(k(), ui::WindowView::Active);
        d.elapse(timer, 109 * Tick);
        EXPECT_EQ(k().imgSlide.Left(), -3729) << row.name;
        d.elapse(timer, Tick);
        EXPECT_EQ(k().imgSlide.Left(), -3729 + 39) << row.name;
        d.elapse(timer, (2092 - 601) * Tick);  // up to and including t = 2092
        EXPECT_EQ(k().imgSlide.Left(), -7590) << row.name;
        EXPECT_EQ(k().imgLine.Left(), 1446) << row.name;
    }
}

// The slide and the hairline of a whole cycle, every 25 ms, as the table of moves places them;
// the program wakes only for the ticks that move or place a picture.
TEST_F(Calculator, SlideAnimationCycle)
{
    struct Move {
        int from, to;  // from < t <= to: a step; t == to + 1: the place where the move ends
        ui::Image calc::KavoCalcControls::*picture;
        int step, end;
    };
    const Move moves[] = {
        {200, 299, &KavoCalc::imgSlide, 39, -3729},   {400, 490, &KavoCalc::imgLine, 39, 4980},
        {600, 625, &KavoCalc::imgSlide, 39, -2722},   {750, 814, &KavoCalc::imgLine, -39, 2455},
        {900, 1011, &KavoCalc::imgSlide, -60, -9420}, {1200, 1239, &KavoCalc::imgLine, 39, 4011},
        {1350, 1472, &KavoCalc::imgSlide, 78, 172},   {1600, 1632, &KavoCalc::imgLine, -39, 2755},
        {1750, 1765, &KavoCalc::imgSlide, -39, -420}, {1850, 1865, &KavoCalc::imgLine, -39, 2170},
        {2000, 2091, &KavoCalc::imgSlide, -78, -7590}, {2000, 2034, &KavoCalc::imgLine, -21, 1446},
    };
    for (int cycle = 0; cycle < 2; ++cycle) {
        int slide = -7590, line = 1446;
        int wakes = 0, ticksThatAct = 0;
        for (int t = 0; t <= 2092; ++t) {
            bool acts = t == 0;  // the first tick of a cycle places both pictures
            for (const Move& m : moves) {
                int& left = m.picture == &KavoCalc::imgSlide ? slide : line;
                if (t > m.from && t <= m.to) {
                    left += m.step;
                    acts = true;
                } else if (t == m.to + 1) {
                    left = m.end;
                    acts = true;
                }
            }
            ticksThatAct += acts;
            wakes += d.elapse(k().tmrTimer2, Tick);
            ASSERT_EQ(k().imgSlide.Left(), slide) << t;
            ASSERT_EQ(k().imgLine.Left(), line) << t;
        }
        EXPECT_EQ(wakes, ticksThatAct) << "cycle " << cycle;
        EXPECT_LT(wakes, 2093 / 2) << "cycle " << cycle;
    }
    EXPECT_TRUE(k().tmrTimer2.running());
}

// The timer ticks only while the slide shows: a key hides it, and the next tick stops the timer.
TEST_F(Calculator, SlideTimerStopsOnceAKeyHidesTheSlide)
{
    EXPECT_TRUE(k().tmrTimer2.running());
    s.press("7");
    EXPECT_FALSE(k().frameSlide.Visible());
    d.tick(k().tmrTimer2);
    EXPECT_FALSE(k().tmrTimer2.running());
    const int slide = k().imgSlide.Left();
    d.tick(k().tmrTimer2, 100);
    EXPECT_EQ(k().imgSlide.Left(), slide);
    EXPECT_EQ(k().TimerTicks, 0);
    // A new opening runs it again.
    reopen();
    EXPECT_TRUE(k().tmrTimer2.running());
}

TEST_F(Calculator, OpenVantorelRestoresTheTitleAndShowsTheLauncher)
{
    d.closeBox(*d.desktop.existing(shell::frmMain::Name));
    const std::string design = k().Caption();
    EXPECT_NE(design.find("V" + std::string(vantorel::Version)), std::string::npos);
    k().cmdGoCalc_Click();
    EXPECT_EQ(k().Caption(), "  Orlenta                                           (15 digits) ");
    EXPECT_FALSE(k().cmdGoCalc.Visible());
    EXPECT_EQ(k().oleHelp.Top(), 7000);
    EXPECT_TRUE(d.desktop.existing(shell::frmMain::Name)->Loaded());
    reopen();
    EXPECT_TRUE(k().cmdGoCalc.Visible());
}

TEST_F(Calculator, TheLaunchersCalculatorButtonAndIconOpenIt)
{
    d.closeBox(k());
    auto& launcher = *d.desktop.form<shell::frmMain>(shell::frmMain::Name);
    d.click(launcher.cmdMYCalc);
    EXPECT_TRUE(k().Loaded());
    d.closeBox(k());
    launcher.imgExit_Click();
    d.click(launcher.imgCalc);
    EXPECT_TRUE(k().Loaded());
}
