// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Assist panel, the set-up every aid runs first, the frame of the interval aids and the
// slope aid, driven through the calculator's keys.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/assist/aid_look.h"
#include "calc/palette.h"
#include "calc_keys.h"
#include "support/engine_access.h"

namespace {

using calctest::Session;
using Texts = std::vector<std::string>;

// Keys typed as a number: a minus sign becomes +/- after the digits.
std::string typed(double v)
{
    std::string s = numeric::CStr(std::abs(v));
    return v < 0 ? s + " +/-" : s;
}

// Memories 1 to 3 typed and added with the memory keys, then the formula typed in the
// equation panel (saved as entry 1), and the Assist panel opened.
void prepare(Session& s, const std::string& formula, double m1 = 0, double m2 = 0, double m3 = 0)
{
    s.press(typed(m1) + " M+1 CA " + typed(m2) + " M+2 CA " + typed(m3) + " M+3 CA");
    calctest::typeFormula(s, formula);
    s.d.click(s.k().cmdAssist);
}

const std::string NoFunction =
    " No function. Please find the function/equation with left Scroll Bar or input new one.  ";
const std::string NotWorking = " Not Working...!!!  ";
const std::string EqualEnds = " X of From and To be in Memory(1, 2). ";
const std::string NotContinuous = " Not Continuous and/or Some Out of Domain !!!  ";
const std::string AskX = " X - value ???  of the graph. ";
const std::string XNotNumeric = " X-value must be Numeric Number! ";
const std::string SlopeStored = " Slope at Memory 3. ";
const std::string LeftOnly = " Slope at Left Side at Memory 3,   No-Slope on Right Side. ";
const std::string RightOnly = " No-Slope on Left Side,   Slope at Right Side at Memory 3.  ";

// Every message of the aids is an exclamation box with the calculator's title.
void expectAidBoxes(const Session& s)
{
    for (const ui::Message& m : s.d.messages()) {
        EXPECT_EQ(m.title, " Orlenta") << m.text;
        EXPECT_EQ(m.icon, ui::MsgIcon::Exclamation) << m.text;
        EXPECT_EQ(m.buttons, ui::MsgButtons::OK) << m.text;
    }
}

TEST(AssistPanel, TheAssistKeyWidensTheWindowForThePanelAndNarrowsItAgain)
{
    Session s;
    auto& k = s.k();
    EXPECT_EQ(k.Width(), 11640);
    EXPECT_FALSE(k.frameAssist.Visible());
    EXPECT_EQ(k.cmdIntegral.BackColor(), 0xFFC0C0u);

    s.d.click(k.cmdAssist);
    EXPECT_EQ(k.Width(), 12690);
    EXPECT_TRUE(k.frameAssist.Visible());
    EXPECT_EQ(k.cmdAssist.Caption(), "Close Assist");
    for (const ui::Button* b : {&k.cmdIntegral, &k.cmdMinMax, &k.cmdXCyl, &k.cmdYCol, &k.cmdVaskMode})
        EXPECT_EQ(b->BackColor(), 0xFFC7C7u) << b->name();
    for (const ui::Button* b : {&k.cmdSlope, &k.cmdLength, &k.cmdXsurf, &k.cmdYsurf, &k.cmdVaskMode2})
        EXPECT_EQ(b->BackColor(), 0xFFC0C0u) << b->name();
    // Clearing keeps the panel in view, and its keys are clicked where they lie.
    s.press("2 + 3 CA");
    EXPECT_EQ(k.Width(), 12690);
    EXPECT_TRUE(calctest::inView(k.cmdSlope));

    s.d.click(k.cmdAssist);
    EXPECT_EQ(k.Width(), 11640);
    EXPECT_FALSE(k.frameAssist.Visible());
    EXPECT_EQ(k.cmdAssist.Caption(), "Assist, Intgrl ");
    EXPECT_EQ(s.messages(), Texts{});
}

TEST(AssistPanel, TheHiddenCloseKeyHidesOnlyThePanel)
{
    Session s;
    auto& k = s.k();
    s.d.click(k.cmdAssist);
    EXPECT_FALSE(k.cmdExitAssist.Visible());
    k.cmdExitAssist.setVisible(true);  // nothing in the window shows it
    s.d.click(k.cmdExitAssist);
    EXPECT_FALSE(k.frameAssist.Visible());
    EXPECT_EQ(k.cmdAssist.Caption(), "Close Assist");
    EXPECT_EQ(k.Width(), 12690);
}

TEST(AssistPanel, ClosingThePanelUnderTheHistogramCurveReturnsTheGraphPageToTheFirstCurve)
{
    Session s;
    auto& k = s.k();
    s.d.click(k.cmdAssist);
    k.graph.GraphMode = 5;
    k.graph.DemoNumber = 41;
    s.d.click(k.cmdAssist);
    EXPECT_EQ(k.graph.GraphMode, 0);
    EXPECT_EQ(k.graph.DemoNumber, 1);
    EXPECT_EQ(k.ScrForm.Value(), 0);
}

// ---- the slope aid ----

struct SlopeRow {
    const char* formula;  // typed in the equation panel
    std::optional<std::string> x;  // typed into the input box; nullopt cancels it
    std::string display;  // after the aid; memory 3 holds it when a slope was found
    Texts messages;
    bool stored = true;
    const char* tValue = "1";  // T while the formula is typed
};

std::ostream& operator<<(std::ostream& os, const SlopeRow& r) { return os << r.formula << " at " << r.x.value_or("(cancel)"); }

class SlopeAid : public ::testing::TestWithParam<SlopeRow> {};

TEST_P(SlopeAid, GivesTheDerivativeOrSaysWhyNot)
{
    const SlopeRow& row = GetParam();
    Session s;
    auto& k = s.k();
    s.press("7 M+3 CA 5 M+4 CA Eqn T= " + std::string(row.tValue) + " = Y=f(T) " + row.formula + " =");
    const std::string text = k.engine.state().EntryText[1];
    const auto savedRow = k.engine.state().EntryTable[1];
    s.d.click(k.cmdAssist);
    s.d.dialogs.inputs.push_back(row.x);
    s.d.click(k.cmdSlope);

    EXPECT_EQ(s.d.dialogs.inputBoxes, (std::vector<testsupport::InputRequest>{{AskX, "", ""}}));
    EXPECT_EQ(s.messages(), row.messages);
    expectAidBoxes(s);
    EXPECT_EQ(s.display(), row.display);
    EXPECT_EQ(k.engine.state().Memories[3], row.stored ? numeric::CDbl(row.display).value() : 7);
    EXPECT_EQ(k.engine.state().Memories[4], 5);
    EXPECT_EQ(k.cmdSlope.BackColor(), 0xFFE0E0u);
    // The aid ends with its formula on show and complete, and takes no key with it.
    EXPECT_FALSE(k.aids.AssistBusy);
    EXPECT_EQ(k.engine.state().EqnState, calc::eqn::Complete);
    EXPECT_EQ(k.engine.state().EntryIndex, 1);
    EXPECT_EQ(s.formula(), text);
    EXPECT_EQ(k.cmdBack.Caption(), "Back");
    EXPECT_TRUE(k.engine.state().DegreeMode);
    EXPECT_FALSE(k.engine.state().HypOn);
    EXPECT_FALSE(k.engine.state().ArcOn);
    EXPECT_TRUE(k.engine.state().EntryTable[1] == savedRow);
}

// 10^T at 6: 10^6 · ln 10 = 2302585.09...; T² at 3: 2 · 3; √T at 0 from the right:
// (√1E-6 - 0) / 1E-6 = 1000; √(1 - T) at 1 from the left: (0 - √1E-6) / 1E-6.
INSTANTIATE_TEST_SUITE_P(
    Rows, SlopeAid,
    ::testing::Values(
        SlopeRow{"T x2", "3", "6", {SlopeStored}},
        SlopeRow{"T x2", "0", "0", {SlopeStored}},
        SlopeRow{"T x2", "-1.5", "-3", {SlopeStored}},
        SlopeRow{"T 10^x", "6", "2302585", {" Slope at Memory 3.  +Infinity??? "}},
        SlopeRow{"T 10^x +/-", "6", "-2302585", {" Slope at Memory 3.  -Infinity??? "}},
        // Only a slope beyond 100000 may be an infinity.
        SlopeRow{"T X 99999", "0", "99999", {SlopeStored}},
        SlopeRow{"T X 100001", "0", "100001", {" Slope at Memory 3.  +Infinity??? "}},
        SlopeRow{"T sqrt", "0", "1000", {RightOnly}},
        SlopeRow{"T sqrt X 1000000", "0", "1000000000", {RightOnly, "  +Infinity??? "}},
        SlopeRow{"( 1 - T ) sqrt", "1", "-1000", {LeftOnly}},
        SlopeRow{"( 1 - T ) sqrt X 1000000", "1", "-1000000000", {LeftOnly, "  -Infinity??? "}},
        SlopeRow{"( 0 - T x2 ) sqrt", "0", "0", {" No Slope !!!  "}, false, "0"},
        SlopeRow{"1 / T", "0", "0", {NotWorking}, false},
        SlopeRow{"T x2", std::nullopt, "0", {XNotNumeric}, false},
        SlopeRow{"T x2", "", "0", {XNotNumeric}, false},
        SlopeRow{"T x2", "abc", "0", {XNotNumeric}, false},
        SlopeRow{"T x2", "1E400", "0", {XNotNumeric}, false}));

TEST(SlopeAidSetUp, WithoutAnyFormulaTheSlopeIsRefusedAndMemoryThreeCleared)
{
    Session s;
    auto& k = s.k();
    s.press("7 M+3 CA");
    s.d.click(k.cmdAssist);
    s.d.click(k.cmdSlope);
    EXPECT_EQ(s.messages(), Texts{NoFunction});
    expectAidBoxes(s);
    EXPECT_TRUE(s.d.dialogs.inputBoxes.empty());
    EXPECT_EQ(k.engine.state().Memories[3], 0);
    EXPECT_FALSE(k.aids.AssistReady);
    EXPECT_FALSE(k.aids.AssistBusy);
    EXPECT_EQ(k.cmdSlope.BackColor(), 0xFFE0E0u);
    EXPECT_EQ(s.display(), "0");
}

TEST(SlopeAidSetUp, AnOlderFormulaScrolledIntoViewIsTheOneDifferentiated)
{
    Session s;
    auto& k = s.k();
    calctest::typeFormula(s, "T x3");  // entry 2 once the next is saved
    s.press("Y=f(T) T x2 =");
    ASSERT_EQ(k.engine.state().EntryText[2], " T ^3  =");
    s.d.click(k.cmdAssist);
    s.d.scroll(k.ScrForm, 2);
    s.d.dialogs.inputs.push_back("2");
    s.d.click(k.cmdSlope);
    EXPECT_EQ(s.messages(), Texts{SlopeStored});
    EXPECT_EQ(s.display(), "12");  // 3 · 2²
    EXPECT_EQ(k.engine.state().EntryIndex, 2);
    EXPECT_EQ(s.formula(), k.engine.state().EntryText[2]);

    // A second click finds the same formula again through the clearing of the review bar.
    s.d.dialogs.inputs.push_back("1");
    s.d.click(k.cmdSlope);
    EXPECT_EQ(s.display(), "3");
    EXPECT_EQ(k.engine.state().EntryIndex, 2);
}

TEST(SlopeAidSetUp, WithTheEquationPanelClosedTheSlopeOpensItAndWorksOnTheLatestFormula)
{
    Session s;
    auto& k = s.k();
    calctest::typeFormula(s, "T x3");
    s.press("Eqn");  // closes the panel
    ASSERT_FALSE(k.engine.state().EqnOpen);
    s.d.click(k.cmdAssist);
    s.d.dialogs.inputs.push_back("1");
    s.d.click(k.cmdSlope);
    EXPECT_EQ(s.messages(), Texts{SlopeStored});
    EXPECT_EQ(s.display(), "3");
    EXPECT_EQ(k.engine.state().Memories[3], 3);
    EXPECT_TRUE(k.engine.state().EqnOpen);
    EXPECT_EQ(k.engine.state().EntryIndex, 1);
    EXPECT_EQ(s.formula(), k.engine.state().EntryText[1]);
}

// ---- the set-up of the interval aids ----

TEST(IntervalSetUp, RefusesWithoutAFormulaOrWithEqualEndsAndClearsMemoryThree)
{
    {
        Session s;
        s.press("7 M+3 CA");
        s.k().setUpAid();
        EXPECT_EQ(s.messages(), Texts{NoFunction});
        EXPECT_EQ(s.k().engine.state().Memories[3], 0);
        EXPECT_FALSE(s.k().aids.AssistReady);
    }
    Session s;
    auto& k = s.k();
    prepare(s, "T x2", 2, 2, 7);
    k.setUpAid();
    EXPECT_EQ(s.messages(), Texts{EqualEnds});
    expectAidBoxes(s);
    EXPECT_EQ(k.engine.state().Memories[3], 0);
    EXPECT_FALSE(k.aids.AssistReady);
    EXPECT_FALSE(k.aids.AssistBusy);
    EXPECT_EQ(k.engine.state().EqnState, calc::eqn::Complete);
}

struct IntervalRow {
    const char* formula;
    double m1, m2;
    bool accepted;
};

std::ostream& operator<<(std::ostream& os, const IntervalRow& r)
{
    return os << r.formula << " on " << r.m1 << ", " << r.m2;
}

class IntervalCheck : public ::testing::TestWithParam<IntervalRow> {};

TEST_P(IntervalCheck, AcceptsOnlyAnIntervalInsideTheDomainWithoutABreak)
{
    const IntervalRow& row = GetParam();
    Session s;
    auto& k = s.k();
    prepare(s, row.formula, row.m1, row.m2, 7);
    k.setUpAid();
    EXPECT_EQ(k.aids.AssistReady, row.accepted);
    if (row.accepted) {
        EXPECT_EQ(s.messages(), Texts{});
        EXPECT_TRUE(k.aids.AssistBusy);
        EXPECT_EQ(k.engine.state().Memories[3], 7);
    } else {
        EXPECT_EQ(s.messages(), Texts{NotContinuous});
        // A refusal ends the aid: the keys return to the user's work at the next key.
        EXPECT_FALSE(k.aids.AssistBusy);
        EXPECT_EQ(k.engine.state().Memories[3], 0);
    }
    EXPECT_EQ(k.engine.state().EntryIndex, 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, IntervalCheck,
                         ::testing::Values(IntervalRow{"1 / T", -1, 1, false},  // the pole inside
                                           IntervalRow{"1 / T", 1, 2, true},
                                           IntervalRow{"1 / T", 0, 1, false},  // the pole at an end
                                           IntervalRow{"1 / T", -2, -0.5, true},
                                           IntervalRow{"T sqrt", 0, 4, true},  // reaches the bound
                                           IntervalRow{"T sqrt", -1, 4, false},
                                           IntervalRow{"T x2", -1e3, 1e3, true}));

TEST(IntervalSetUp, OrdersTheEndsAndKeepsFAtEachWithTheLargerAndTheSmaller)
{
    Session s;
    auto& k = s.k();
    prepare(s, "1 / T", 3, 1);
    k.setUpAid();
    ASSERT_TRUE(k.aids.AssistReady);
    EXPECT_EQ(k.aids.AssistFrom, 1);
    EXPECT_EQ(k.aids.AssistTo, 3);
    EXPECT_EQ(k.aids.YFrom, 1);
    EXPECT_NEAR(k.aids.YTo.number(), 1.0 / 3, 1e-14);
    EXPECT_EQ(k.aids.MaxX, 1);
    EXPECT_EQ(k.aids.MaxY, 1);
    EXPECT_EQ(k.aids.MinX, 3);
    EXPECT_NEAR(k.aids.MinY.number(), 1.0 / 3, 1e-14);
}

TEST(IntervalSetUp, AFormulaWithoutRestrictionsIsNotRefusedForTheDomainOfAnEarlierOne)
{
    Session s;
    auto& k = s.k();
    prepare(s, "1 / T", -1, 1);
    k.setUpAid();
    EXPECT_EQ(s.messages(), Texts{NotContinuous});
    s.press("Y=f(T) T x2 =");
    k.setUpAid();
    EXPECT_TRUE(k.aids.AssistReady);
    EXPECT_EQ(s.messages(), Texts{NotContinuous});
    EXPECT_EQ(k.engine.state().EntryIndex, 1);
    EXPECT_EQ(k.engine.state().EntryText[1], " T ^2  =");
}

// ---- the frame of an interval aid ----

// An aid of the test's own: the trapezoid rule in 1000 steps, or a closed form when given.
calc::AidPaths trapezoidAid(calc::KavoCalc& k, std::vector<std::string>& said)
{
    calc::AidPaths aid;
    aid.button = &k.cmdIntegral;
    aid.digits = 5;
    aid.steps = 1000;
    aid.numeric = [](const calc::AidFunction& f, const calc::CalcState& at) -> std::optional<double> {
        const double a = at.aids.AssistFrom.number(), step = at.aids.AssistStep.number();
        double sum = 0;
        for (int i = 0; i <= 1000; ++i) {
            const std::optional<double> y = f(a + i * step);
            if (!y)
                return std::nullopt;
            sum += (i == 0 || i == 1000 ? 0.5 : 1) * *y;
        }
        return sum * step;
    };
    aid.report = [&said](double, bool exact) { said.push_back(exact ? "exact" : "numeric"); };
    return aid;
}

TEST(AidFrame, TheNumericPathRunsUnderTheBusySignAndStoresItsRoundedResult)
{
    Session s;
    auto& k = s.k();
    prepare(s, "T x2 X T sin", 0, 3, 7);  // in degrees: no standard form
    s.press("11 M+4 CA");
    std::vector<std::string> said;
    calc::AidPaths aid = trapezoidAid(k, said);
    std::string backDuring;
    aid.numeric = [&, inner = aid.numeric](const calc::AidFunction& f, const calc::CalcState& at) {
        backDuring = k.cmdBack.Caption();
        return inner(f, at);
    };
    k.runIntervalAid(aid);
    EXPECT_EQ(k.aids.FormCode, calc::NoForm);
    EXPECT_EQ(backDuring, "Pls Wait.");
    EXPECT_EQ(said, std::vector<std::string>{"numeric"});
    // ∫ T² sin T° dT from 0 to 3, by parts: with c = π/180,
    // [-T² cos(cT)/c + 2T sin(cT)/c² + 2 cos(cT)/c³] from 0 to 3.
    const double c = M_PI / 180;
    auto F = [c](double t) { return -t * t * std::cos(c * t) / c + 2 * t * std::sin(c * t) / (c * c) + 2 * std::cos(c * t) / (c * c * c); };
    EXPECT_NEAR(numeric::CDbl(s.display()).value(), F(3) - F(0), 1e-4);
    EXPECT_EQ(s.display().size(), 7u);  // 0.35 and three more of the five digits
    EXPECT_EQ(k.engine.state().Memories[3], numeric::CDbl(s.display()).value());
    EXPECT_EQ(k.engine.state().Memories[4], 11);
    EXPECT_EQ(k.cmdBack.Caption(), "Back");
    EXPECT_EQ(k.cmdBack.Width(), 795);
    EXPECT_EQ(k.cmdBack.BackColor(), 0xC0C0C0u);
    EXPECT_EQ(k.cmdIntegral.BackColor(), 0xFFE0E0u);
    EXPECT_TRUE(k.cmdCopy.Enabled());
    EXPECT_FALSE(k.aids.AssistBusy);
    EXPECT_EQ(k.engine.state().EqnState, calc::eqn::Complete);
    EXPECT_EQ(k.engine.state().EntryIndex, 1);
    EXPECT_EQ(s.formula(), k.engine.state().EntryText[1]);
    EXPECT_TRUE(k.engine.state().DegreeMode);
    EXPECT_EQ(s.messages(), Texts{});
}

TEST(AidFrame, ARecognisedFormTakesTheClosedFormAndNoSample)
{
    Session s;
    auto& k = s.k();
    prepare(s, "3 X T + 2", 1, 4);
    std::vector<std::string> said;
    calc::AidPaths aid = trapezoidAid(k, said);
    aid.closedForm = [&k]() -> std::optional<double> {
        if (k.aids.FormCode != 1)
            return std::nullopt;
        // ∫ (c1·T + c0) from 1 to 4.
        return k.aids.Coef1.number() * (16 - 1) / 2 + k.aids.Coef0.number() * 3;
    };
    aid.numeric = [](const calc::AidFunction&, const calc::CalcState&) -> std::optional<double> {
        ADD_FAILURE() << "the numeric path ran";
        return 0;
    };
    k.runIntervalAid(aid);
    EXPECT_EQ(s.display(), "28.5");
    EXPECT_EQ(k.engine.state().Memories[3], 28.5);
    EXPECT_EQ(said, std::vector<std::string>{"exact"});
}

TEST(AidFrame, AFailedNumericSampleEndsTheAidWithMemoryThreeKept)
{
    Session s;
    auto& k = s.k();
    prepare(s, "1 / T", 1, 2, 7);
    std::vector<std::string> said;
    calc::AidPaths aid = trapezoidAid(k, said);
    aid.numeric = [](const calc::AidFunction& f, const calc::CalcState&) { return f(0); };  // at the pole
    k.runIntervalAid(aid);
    EXPECT_EQ(s.messages(), Texts{NotWorking});
    EXPECT_EQ(k.engine.state().Memories[3], 7);
    EXPECT_EQ(k.cmdBack.Caption(), "Back");
    EXPECT_EQ(k.cmdBack.Width(), 795);
    EXPECT_FALSE(k.aids.AssistBusy);
    EXPECT_TRUE(said.empty());
}

TEST(AidFrame, ARecognitionSampleThatFailsEndsTheAidAndClearsMemoryThree)
{
    Session s;
    auto& k = s.k();
    // The 17th of the 18 samples of [0, 2.125] is T = 2, a pole the domain analysis does not see.
    prepare(s, "1 / ( T x2 - 4 )", 0, 2.125, 7);
    std::vector<std::string> said;
    calc::AidPaths aid = trapezoidAid(k, said);
    k.runIntervalAid(aid);
    EXPECT_EQ(s.messages(), Texts{NotWorking});
    EXPECT_EQ(k.engine.state().Memories[3], 0);
    EXPECT_EQ(k.aids.FormCode, calc::NoForm);
    EXPECT_FALSE(k.aids.AssistBusy);
    EXPECT_TRUE(said.empty());
}

}  // namespace
