// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The equation panel: a formula in T typed with the calculator's keys, a value of T, "calcu",
// the T key's rules, the demonstration functions and the silent evaluation.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "calc/palette.h"
#include "calc_keys.h"
#include "support/engine_access.h"

namespace {

using calctest::Session;
using Codes = std::vector<int16_t>;
namespace token = calc::token;

const std::string NeedSign = " Need Operating Sign.";
const std::string AfterValue = " Need Operating Sign or . . . after memories or calculated values.";
const std::string AfterParen = " Need Operating Sign or . . . after (  ).";
const std::string NoFormula = "  No Fuction / Equation  ";
const std::string NegativeRoot = "  Must be >= 0 for Square Root ";

// The number a display shows, commas and all.
double shownValue(const std::string& shown) { return numeric::CDbl(shown).value_or(NAN); }

// Keys typed as a number: a minus sign becomes +/- after the digits.
std::string typed(double t)
{
    std::string s = numeric::CStr(std::abs(t));
    return t < 0 ? s + " +/-" : s;
}

TEST(EquationPanel, OpeningAndClosingSwapTheKeysEquationModeNeeds)
{
    Session s;
    auto& k = s.k();
    s.press("Eqn");
    EXPECT_TRUE(k.engine.state().EqnOpen);
    EXPECT_EQ(k.engine.state().EqnState, calc::eqn::None);
    EXPECT_EQ(k.cmdTeqn.Caption(), "Close Eqn ");
    EXPECT_TRUE(k.cmdTeqn.font().Bold);
    EXPECT_TRUE(k.frmEquation.Visible());
    EXPECT_TRUE(k.cmdT.Visible());
    EXPECT_FALSE(k.cmdT.Enabled());
    EXPECT_FALSE(k.cmdTsolve.Enabled());
    EXPECT_FALSE(k.cmdTcalcu.Enabled());
    EXPECT_TRUE(k.cmdTvalue.Enabled());
    EXPECT_FALSE(k.Percent.Visible());
    EXPECT_FALSE(k.cmdOctal.Visible());
    EXPECT_FALSE(k.cmdFract.Visible());
    EXPECT_FALSE(k.cmdRaDeg.Enabled());
    EXPECT_FALSE(k.nFac.Enabled());
    EXPECT_EQ(k.cmdPrint.Left(), 7515);
    EXPECT_EQ(k.cmdPrint.Top(), 4815);
    EXPECT_EQ(s.formula(), " Function / Formula / Equation f(T) : " + std::string(45, ' ') +
                               "   Input  f(T)  /  T-value.       * x, y  not variable here");
    EXPECT_EQ(k.ActiveControl(), &k.cmdTform);

    s.press("Eqn");  // now "Close Eqn "
    EXPECT_FALSE(k.engine.state().EqnOpen);
    EXPECT_EQ(k.cmdTeqn.Caption(), "Eqn");
    EXPECT_FALSE(k.cmdTeqn.font().Bold);
    EXPECT_FALSE(k.frmEquation.Visible());
    EXPECT_FALSE(k.picGraph.Visible());
    EXPECT_FALSE(k.cmdT.Visible());  // % shows again in its place
    EXPECT_TRUE(k.Percent.Visible());
    EXPECT_TRUE(k.cmdOctal.Visible());
    EXPECT_TRUE(k.cmdRaDeg.Enabled());
    EXPECT_TRUE(k.nFac.Enabled());
    EXPECT_EQ(k.cmdPrint.Left(), 10440);
    EXPECT_EQ(k.cmdPrint.Top(), 4125);
    EXPECT_EQ(s.messages(), std::vector<std::string>{});
}

// Closed after a formula was typed, the panel leaves the calculator's own work in use: the
// next keys are a fresh calculation, not the formula row taken for a reviewed one.
TEST(EquationPanel, ClosedAfterAFormulaTheKeysWorkOnAFreshCalculation)
{
    for (const char* formula : {"Eqn Y=f(T) 2 9 log Eqn", "Eqn Y=f(T) T x2 = Eqn"}) {
        Session s;
        s.press(formula);
        EXPECT_EQ(s.k().engine.state().EntryIndex, 0) << formula;
        s.press("Arc");
        EXPECT_EQ(s.display(), "0") << formula;
        s.press("2 + 3 =");
        Session fresh;
        fresh.press("Arc 2 + 3 =");
        EXPECT_EQ(s.display(), fresh.display()) << formula;
        EXPECT_EQ(numeric::CDbl(s.display()), 5.0) << formula;
        EXPECT_TRUE(s.messages().empty()) << formula;
    }
}

TEST(EquationPanel, AFormulaTypedWithTIsStoredAndCalcuEvaluatesIt)
{
    Session s;
    auto& k = s.k();
    s.press("Eqn Y=f(T)");
    EXPECT_EQ(k.engine.state().EqnState, calc::eqn::Typing);
    EXPECT_EQ(s.formula(), " Input  f(T),  end with  =");
    EXPECT_TRUE(k.cmdT.Enabled());
    s.press("2 T =");
    EXPECT_EQ(k.engine.state().EqnState, calc::eqn::Complete);
    const auto& row = k.engine.state().EntryTable[1];
    ASSERT_EQ(row[calc::column::LastCode], 6);
    Codes stored;
    for (int i = 0; i <= 6; ++i)
        stored.push_back(static_cast<int16_t>(row[calc::column::Log + static_cast<size_t>(i)].number()));
    EXPECT_EQ(stored, (Codes{32, 41, 99, 2, token::FirstOperator + calc::op::Times, token::T, token::Equals}));
    EXPECT_TRUE(k.cmdTcalcu.Enabled());
    EXPECT_TRUE(k.cmdTsolve.Enabled());
    EXPECT_FALSE(k.cmdT.Enabled());

    s.press("T= 3 =");
    EXPECT_EQ(k.cmdTvalue.Caption(), "T=3");
    EXPECT_EQ(s.display(), "6");
    s.press("calcu");
    EXPECT_EQ(s.display(), "6");
    EXPECT_EQ(k.engine.state().EqnState, calc::eqn::Complete);
    EXPECT_EQ(s.messages(), std::vector<std::string>{});
}

// A value of T typed, computed or recalled from a memory; the formula is evaluated there.
TEST(EquationPanel, AValueOfTIsTypedComputedOrRecalled)
{
    const struct {
        const char* keys;
        const char* t;
        const char* f;
    } cases[] = {
        {"T= 2.5 =", "T=2.5", "3.5"},
        {"T= 2 X 3 =", "T=6", "7"},
        {"T= MR1 =", "T=4", "5"},
        {"T= 1 +/- =", "T=-1", "0"},
    };
    for (const auto& c : cases) {
        Session s;
        s.press("4 M+1");
        typeFormula(s, "T + 1");
        s.press(c.keys);
        EXPECT_EQ(s.k().cmdTvalue.Caption(), c.t) << c.keys;
        EXPECT_EQ(s.display(), c.f) << c.keys;
        EXPECT_TRUE(s.k().engine.state().TValueSet) << c.keys;
        EXPECT_EQ(s.messages(), std::vector<std::string>{}) << c.keys;
    }
}

TEST(EquationPanel, CalcuWithoutAFormulaSaysSoAndChangesNothing)
{
    Session s;
    auto& k = s.k();
    typeFormula(s, "T + 1");
    // No key leaves calcu enabled on an entry without a formula; its own test still holds.
    k.ScrForm.setValue(0);
    const auto state = k.engine.state().EqnState;
    k.cmdTcalcu_Click();
    EXPECT_EQ(s.messages(), std::vector<std::string>{NoFormula});
    EXPECT_EQ(k.engine.state().EqnState, state);
}

TEST(EquationPanel, TValueStartedWhileTypingLeavesTheFormulaIncomplete)
{
    Session s;
    auto& k = s.k();
    s.press("Eqn Y=f(T) 2 T T=");
    EXPECT_EQ(k.engine.state().EqnState, calc::eqn::TValue);
    EXPECT_TRUE(k.engine.state().TValueInput);
    EXPECT_FALSE(k.engine.state().FormulaInput);
    EXPECT_FALSE(k.cmdT.Enabled());
    EXPECT_EQ(s.formula(), " Input T-value, end with = .");
    EXPECT_FALSE(k.cmdTsolve.Enabled());
}

TEST(TKey, ALoneZeroGivesWayAndANumberMultiplies)
{
    const struct {
        const char* keys;
        const char* shown;
        Codes tail;  // the log after its header
    } cases[] = {
        {"0 T", "1", {token::T}},
        {"0 +/- T", "-1", {0, token::Sign, token::T}},
        {"2 T", "1", {2, token::FirstOperator + calc::op::Times, token::T}},
        // A number ending in 0 multiplies too, so the log replays to what the display shows.
        {"10 T", "1", {1, 0, token::FirstOperator + calc::op::Times, token::T}},
        {"2.0 T", "1", {2, token::Point, 0, token::FirstOperator + calc::op::Times, token::T}},
        {"T + T", "1", {token::T, token::FirstOperator, token::T}},
    };
    for (const auto& c : cases) {
        Session s;
        s.press(std::string("Eqn Y=f(T) ") + c.keys);
        EXPECT_EQ(s.display(), c.shown) << c.keys;
        const Codes log = s.log();
        EXPECT_EQ(Codes(log.begin() + 3, log.end()), c.tail) << c.keys;
        EXPECT_EQ(s.messages(), std::vector<std::string>{}) << c.keys;
    }
}

// The availability keeps T disabled after a value; a replay of the keys still presses it.
TEST(TKey, RefusedAfterAValueWithItsMessageAndBackTakesItBack)
{
    const struct {
        const char* keys;
        const char* shown;
        std::string message;
    } cases[] = {
        {"Eqn Y=f(T) 30 sin T", "0.5", AfterParen},
        {"4 M+1 Eqn Y=f(T) MR1 T", "4", AfterValue},
        {"Eqn Y=f(T) 12 . T", "12.", NeedSign},
    };
    for (const auto& c : cases) {
        Session s;
        s.press(c.keys, calctest::Reach::Replay);
        EXPECT_EQ(s.display(), c.shown) << c.keys;
        ASSERT_FALSE(s.messages().empty()) << c.keys;
        EXPECT_EQ(s.messages().back(), c.message) << c.keys;
        // The refused T stays in the log, and Back takes it first.
        EXPECT_EQ(s.log().back(), token::T) << c.keys;
        const size_t before = s.log().size();
        s.press("Back");
        EXPECT_EQ(s.log().size(), before - 1) << c.keys;
        EXPECT_EQ(s.display(), c.shown) << c.keys;
    }
}

// A formula's operator types a 0 that the T or "(" after it takes back; Back, which plays the
// log again, keeps them.
TEST(TKey, BackKeepsTheTAndParenthesisAfterAnOperator)
{
    for (const char* keys : {"2 X T + ( 3 )", "( T X T ) - T", "T / ( 1 + T )"}) {
        Session s;
        s.press(std::string("Eqn Y=f(T) ") + keys);
        const Codes typed = s.log();
        s.press("ln Back");
        EXPECT_EQ(s.log(), typed) << keys;
        s.press("ln e^x");  // e^x takes ln back by Back too
        EXPECT_EQ(s.log(), typed) << keys;
    }
    Session s;
    typeFormula(s, "2 X T + ( 3 ) ln e^x");
    s.press("T= 3 =");
    EXPECT_EQ(s.display(), "9");
}

TEST(TKey, AParenthesisAfterAnOperatorOpensWithoutMultiplying)
{
    Session s;
    typeFormula(s, "5 X ( T + 1 )");
    s.press("T= 2 =");
    EXPECT_EQ(s.display(), "15");
    const Codes log = [&] {
        Codes c;
        const auto& row = s.k().engine.state().EntryTable[1];
        for (int i = 0; i <= static_cast<int>(row[calc::column::LastCode].number()); ++i)
            c.push_back(static_cast<int16_t>(row[calc::column::Log + static_cast<size_t>(i)].number()));
        return c;
    }();
    EXPECT_EQ(Codes(log.begin() + 3, log.end()),
              (Codes{5, token::FirstOperator + calc::op::Times, token::OpenParen, token::T, token::FirstOperator, 0, 1,
                     token::CloseParen, token::Equals}));  // "+" types its 0, and 1 follows it
}

// Formulas typed with the keys, evaluated at several T by "T=" and by the silent evaluation,
// against the same formula computed here.
TEST(Evaluation, FormulasTypedWithTheKeysGiveTheirValues)
{
    const double pi = std::acos(-1.0);
    const struct {
        const char* keys;
        std::function<double(double)> f;
        std::vector<double> at;
    } cases[] = {
        {"2 T x2 + 3 X T - 5", [](double t) { return 2 * t * t + 3 * t - 5; }, {0.5, 2, -1.25, 3.7}},
        {"( T + 1 ) / ( T + 2 )", [](double t) { return (t + 1) / (t + 2); }, {0, 2, -3.5, 11}},
        {"T x^y 3 - 2 X T", [](double t) { return std::pow(t, 3) - 2 * t; }, {1.5, 2, 10}},
        {"T sin X T", [=](double t) { return std::sin(t * pi / 180) * t; }, {30, 45, 100}},
        {"T sqrt + T 1/x", [](double t) { return std::sqrt(t) + 1 / t; }, {0.25, 2, 9}},
        {"T e^x - T ln", [](double t) { return std::exp(t) - std::log(t); }, {0.5, 1, 4}},
        {"3 T - ( T + 2 ) X 4", [](double t) { return 3 * t - (t + 2) * 4; }, {1, -2, 7.5}},
    };
    for (const auto& c : cases) {
        Session s;
        typeFormula(s, c.keys);
        ASSERT_EQ(s.messages(), std::vector<std::string>{}) << c.keys;
        for (double t : c.at) {
            const double expected = c.f(t);
            s.press("T= " + typed(t) + " =");
            EXPECT_NEAR(shownValue(s.display()), expected, 1e-13 * std::max(1.0, std::abs(expected)))
                << c.keys << " at " << t;
            s.press("calcu");
            EXPECT_NEAR(shownValue(s.display()), expected, 1e-13 * std::max(1.0, std::abs(expected)))
                << c.keys << " at " << t;
            const auto silent = s.k().evaluate(1, t);
            ASSERT_TRUE(silent) << c.keys << " at " << t;
            EXPECT_NEAR(*silent, expected, 1e-13 * std::max(1.0, std::abs(expected))) << c.keys << " at " << t;
        }
        EXPECT_EQ(s.messages(), std::vector<std::string>{}) << c.keys;
    }
}

TEST(Evaluation, ThousandsOfEvaluationsGiveOneValueAndDisturbNothing)
{
    Session s;
    auto& k = s.k();
    s.press("4 M+1 2 Rad");
    typeFormula(s, "MR1 X T x2 + T cos");  // typed in radians, with a memory
    s.press("Deg 7 +");                     // the user goes on in degrees
    const auto memories = k.engine.state().Memories;
    const auto rows = k.engine.state().EntryTable;
    const Codes log = s.log();
    const std::string shown = s.display();
    const std::string line = s.formula();
    const double expected = 4 * 3 * 3 + std::cos(3.0);
    for (int i = 0; i < 10000; ++i) {
        const auto v = k.evaluate(1, 3);
        ASSERT_TRUE(v) << i;
        ASSERT_EQ(*v, *k.evaluate(1, 3)) << i;
    }
    EXPECT_NEAR(*k.evaluate(1, 3), expected, 1e-14 * expected);
    EXPECT_EQ(s.messages(), std::vector<std::string>{});
    EXPECT_EQ(k.engine.state().Memories, memories);
    EXPECT_EQ(k.engine.state().EntryTable, rows);
    EXPECT_EQ(s.log(), log);
    EXPECT_EQ(s.display(), shown);
    EXPECT_EQ(s.formula(), line);
    EXPECT_TRUE(k.engine.state().DegreeMode);
    EXPECT_EQ(k.cmdDeg.BackColor(), calc::palette::UnitOn);
    // The user's calculation goes on where it was.
    s.press("1 =");
    EXPECT_EQ(s.display(), "8");
}

// The formula's replay starts by clearing the levels; the user's come back after it, and CA
// clears them all again once the user has closed them.
TEST(Evaluation, TheUsersOpenParenthesesComeBackAndCAClearsThem)
{
    Session s;
    auto& k = s.k();
    typeFormula(s, "( T + 1 ) X 2");
    s.press("( 1 + ( 2 X ( ( 3");
    ASSERT_EQ(k.engine.state().ParenLevel, 4);
    EXPECT_EQ(k.evaluate(1, 4), 10);
    s.press(") ) ) ) =");
    EXPECT_EQ(s.display(), "7");
    s.press("( 5 X ( 6 CA");
    EXPECT_EQ(calctest::levelsInUse(k), std::vector<int>{});
    EXPECT_EQ(s.messages(), std::vector<std::string>{});
}

TEST(Evaluation, KeysThatRefuseFailTheEvaluationSilently)
{
    const struct {
        const char* keys;
        double good, bad;
    } cases[] = {
        {"T ln", 2, -1},
        {"T sqrt", 4, -4},
        {"1 / T", 2, 0},
        {"T log X 2", 10, 0},
    };
    for (const auto& c : cases) {
        Session s;
        typeFormula(s, c.keys);
        ASSERT_EQ(s.messages(), std::vector<std::string>{}) << c.keys;
        EXPECT_TRUE(s.k().evaluate(1, c.good)) << c.keys;
        EXPECT_FALSE(s.k().evaluate(1, c.bad)) << c.keys;
        EXPECT_TRUE(s.k().evaluate(1, c.good)) << c.keys;
        EXPECT_EQ(s.messages(), std::vector<std::string>{}) << c.keys;
        EXPECT_EQ(s.k().engine.state().EqnState, calc::eqn::Complete) << c.keys;
    }
}

// The demonstration functions replace the number on the display; f(T) is the function at T.
TEST(Demonstration, FunctionsGiveTheirValues)
{
    const double pi = std::acos(-1.0);
    const struct {
        int16_t code;
        double t;
        const char* shown;
    } cases[] = {
        {token::CircleUp, 0.6, "0.8"},
        {token::CircleUp, 1, "0"},
        {token::CircleDn, 0.6, "-0.8"},
        {token::XTimesGaussian, 1, "0.367879441171442"},
        {token::XTimesGaussian, 0, "0"},
        {token::Rayleigh, 1, "0.606530659712633"},
        {token::Gauss1, 0, "0.398942280401433"},
    };
    for (const auto& c : cases) {
        Session s;
        calctest::saveRow(s.k(), 5, {32, 41, 99, token::T, c.code, token::Equals});
        const auto v = s.k().evaluate(5, c.t);
        ASSERT_TRUE(v) << c.code;
        EXPECT_EQ(numeric::CStr(*v), c.shown) << c.code << " at " << c.t;
    }
    // The densities of deviations 2, 3 and 5 at 1.5, from the closed form.
    for (const auto& [code, deviation] : {std::pair{token::Gauss2, 2.0}, {token::Gauss3, 3.0}, {token::Gauss5, 5.0}}) {
        Session s;
        calctest::saveRow(s.k(), 5, {32, 41, 99, token::T, code, token::Equals});
        const double z = 1.5 / deviation;
        EXPECT_NEAR(*s.k().evaluate(5, 1.5), std::exp(-z * z / 2) / std::sqrt(2 * pi) / deviation, 1e-15) << code;
    }
    // Five times the normal density: the function's value goes on like any displayed number.
    Session s;
    calctest::saveRow(s.k(), 5, {32, 41, 99, token::T, token::Gauss1, token::FirstOperator + calc::op::Times, 5,
                                 token::Equals});
    EXPECT_NEAR(*s.k().evaluate(5, 1), 5 * std::exp(-0.5) / std::sqrt(2 * pi), 1e-14);
}

TEST(Demonstration, TheHistogramQuarticIsScaledByItsLeadingCoefficient)
{
    const auto quartic = [](double a4, double x) { return a4 * std::pow(x, 4) + 2 * std::pow(x, 3) - x * x + 0.5 * x; };
    const struct {
        double a4;
        double x;
        double expected;
    } cases[] = {
        {0, 2, 2},  // no quartic: the display keeps x
        {3, 2, quartic(3, 2) / 3},
        {0.01, 2, quartic(0.01, 2) * 10},
        {0.5, 2, quartic(0.5, 2)},
        {-7.5, -1.5, quartic(-7.5, -1.5) / 7},
    };
    for (const auto& c : cases) {
        Session s;
        auto& k = s.k();
        k.aids.QuarticCoef[1] = c.a4;
        k.aids.QuarticCoef[2] = 2;
        k.aids.QuarticCoef[3] = -1;
        k.aids.QuarticCoef[4] = 0.5;
        calctest::saveRow(k, 5, {32, 41, 99, token::T, token::HistogramQuartic, token::Equals});
        EXPECT_NEAR(*k.evaluate(5, c.x), c.expected, 1e-13 * std::abs(c.expected)) << c.a4;
    }
    // A fourth power beyond the doubles fails the point rather than showing an infinity.
    Session s;
    s.k().aids.QuarticCoef[1] = 1;
    calctest::saveRow(s.k(), 5, {32, 41, 99, token::T, token::HistogramQuartic, token::Equals});
    EXPECT_FALSE(s.k().evaluate(5, 1e100));
}

TEST(Demonstration, TheCircleBeyondItsEndsFailsSilentlyButCalcuSaysWhy)
{
    Session s;
    auto& k = s.k();
    EXPECT_EQ(s.press("Eqn"), calctest::Reach::Click);
    calctest::saveRow(k, 1, {32, 41, 99, token::T, token::CircleUp, token::Equals});
    calctest::state(k.engine).EntryTable[1][calc::column::EqnState] = calc::eqn::Complete;
    k.ScrForm.setValue(1);
    EXPECT_FALSE(k.evaluate(1, 1.5));
    EXPECT_EQ(s.messages(), std::vector<std::string>{});
    s.press("T= 1.5 =");  // evaluated as typed: the square root says why, and CA runs
    EXPECT_EQ(s.messages(), std::vector<std::string>{NegativeRoot});
    k.ScrForm.setValue(1);
    s.press("calcu");
    EXPECT_EQ(s.messages(), (std::vector<std::string>{NegativeRoot, NegativeRoot}));
    EXPECT_EQ(s.display(), "0");  // cleared, and "=" shows 0 for the empty text
    EXPECT_TRUE(k.engine.state().EvalError);
    EXPECT_EQ(k.engine.state().EqnState, calc::eqn::Complete);
}

}  // namespace
