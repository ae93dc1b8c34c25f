// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Formulas typed with the keys and evaluated by every path that evaluates them: "T=" and its
// "=", "calcu", the silent evaluation of the solver, the graph and the aids, the solve and the
// slope aid; each against the formula computed here.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc_keys.h"
#include "support/engine_access.h"

namespace {

using calctest::Session;
namespace column = calc::column;

// The number a display shows, commas and all.
double shownValue(const std::string& shown) { return numeric::CDbl(shown).value_or(NAN); }

// Keys typed as a number: a minus sign becomes +/- after the digits.
std::string typed(double t)
{
    const std::string s = numeric::CStr(std::abs(t));
    return t < 0 ? s + " +/-" : s;
}

// 15 significant digits of the larger of the value and 1.
void expectClose(double shown, long double expected, const std::string& context)
{
    const long double tolerance = 1e-13L * std::max(1.0L, std::fabs(expected));
    EXPECT_NEAR(shown, static_cast<double>(expected), static_cast<double>(tolerance)) << context;
}

struct PathRow {
    const char* name;
    const char* keys;  // typed after "Y=f(T)", ended with "="
    const char* text;  // the formula's text, as the formula line, the solve and the printout show it
    std::function<long double(long double)> f;
    std::vector<double> at;
    std::optional<long double> root = std::nullopt;   // the one root the solve finds from T
    std::optional<long double> slope = std::nullopt;  // of a straight line
};

std::ostream& operator<<(std::ostream& os, const PathRow& r) { return os << r.keys; }

class FormulaPaths : public ::testing::TestWithParam<PathRow> {};

// Memory 1 holds 2.5 and memory 2 holds -0.75 for the rows that recall them.
TEST_P(FormulaPaths, EveryPathGivesTheFormulaAsTyped)
{
    const PathRow& row = GetParam();
    Session s;
    auto& k = s.k();
    s.press("2.5 M+1 CA 0.75 +/- M+2 CA Eqn Y=f(T)");
    // Every key by the mouse: a memory is recalled by its row's button.
    s.press(std::string(row.keys) + " =");
    ASSERT_EQ(s.messages(), std::vector<std::string>{});
    ASSERT_TRUE(k.engine.rowHoldsFormula(1));
    const std::string text = std::string(row.text) + " =";
    EXPECT_EQ(k.engine.state().EntryText[1], text);
    EXPECT_EQ(s.formula(), text + " 0 : ");

    for (double t : row.at) {
        const std::string at = std::string(row.keys) + " at T = " + numeric::CStr(t);
        const long double expected = row.f(t);
        s.press("T= " + typed(t) + " =");
        expectClose(shownValue(k.engine.state().EntryTable[1][column::EndDisplay].toString()), expected, at + ", T=");
        s.press("calcu");
        expectClose(shownValue(s.display()), expected, at + ", calcu");
        const auto silent = k.evaluate(1, t);
        ASSERT_TRUE(silent) << at;
        expectClose(*silent, expected, at + ", silently");
    }

    if (row.root) {
        s.press("solve");
        const int answers = static_cast<int>(k.engine.state().EntryTable[1][column::AnswerCount].number());
        ASSERT_GE(answers, 1) << row.keys;
        const double found = k.engine.state().EntryTable[1][1].number();
        EXPECT_NEAR(found, static_cast<double>(*row.root), 1e-12 * std::max(1.0L, std::fabs(*row.root))) << row.keys;
        EXPECT_EQ(s.formula().rfind(text + " 0 :   Ans T", 0), 0u) << s.formula();
    }

    EXPECT_EQ(s.messages(), std::vector<std::string>{});
    if (row.slope) {
        s.d.click(k.cmdAssist);
        s.d.dialogs.inputs.push_back(std::string("3"));
        s.d.click(k.cmdSlope);
        EXPECT_NEAR(shownValue(s.display()), static_cast<double>(*row.slope), 1e-6 * std::max(1.0L, std::fabs(*row.slope)))
            << row.keys << ", slope";
        EXPECT_EQ(s.messages(), std::vector<std::string>{" Slope at Memory 3. "});
    }
}

// Constants of several digits, with points, exponents and signs; memories after an operator,
// inside parentheses and at the start; constants too small or too long for a rounded text; a
// product and a quotient inside parentheses after a sum.
INSTANTIATE_TEST_SUITE_P(
    Rows, FormulaPaths,
    ::testing::Values(
        PathRow{"TwoDigits", "T X 12", " T X 12", [](long double t) { return 12 * t; }, {2, -3.5}, 0.0L, 12.0L},
        PathRow{"DecimalFactor", "T X 2.5", " T X 2.5", [](long double t) { return 2.5L * t; }, {2, 0.4}, std::nullopt, 2.5L},
        PathRow{"PointFirst", "T + .25", " T + 0.25", [](long double t) { return t + 0.25L; }, {1, -7.75}, -0.25L, 1.0L},
        PathRow{"DecimalPower", "T x^y 2.5", " T ^ 2.5", [](long double t) { return std::pow(t, 2.5L); }, {3.7, 1.44}},
        PathRow{"LongConstant", "T X 12345.6789 - 98765", " T X 12345.6789 - 98765",
                [](long double t) { return t * 12345.6789L - 98765; }, {1, -0.5}, 98765 / 12345.6789L, 12345.6789L},
        PathRow{"SevenDigits", "1234567 + T", " 1234567 + T", [](long double t) { return 1234567 + t; }, {1},
                -1234567.0L},
        PathRow{"Exponent", "T X 1.5 exp 3 - 4.5 exp 3", " T X 1.5E+3 - 4.5E+3",
                [](long double t) { return 1500 * t - 4500; }, {1, 2}, 3.0L, 1500.0L},
        PathRow{"NegativeConstant", "T X 3.75 +/- + 7.5", " T X -3.75 + 7.5",
                [](long double t) { return -3.75L * t + 7.5L; }, {0.5, 4}, 2.0L, -3.75L},
        PathRow{"SmallConstant", "T - .000001", " T - 0.000001", [](long double t) { return t - 1e-6L; }, {1, 0.5},
                1e-6L, 1.0L},
        PathRow{"MemoryAfterOperator", "T X MR1 + 1", " T X M1 + 1", [](long double t) { return 2.5L * t + 1; },
                {4, -2}, -0.4L, 2.5L},
        PathRow{"MemoryFirst", "MR1 X T", " M1 X T", [](long double t) { return 2.5L * t; }, {4}, 0.0L, 2.5L},
        PathRow{"MemoriesInParentheses", "( T - MR1 ) X ( MR2 + T )", " (  T - M1 )  X (  M2 + T ) ",
                [](long double t) { return (t - 2.5L) * (t - 0.75L); }, {1, 3.25}},
        PathRow{"MemoryIntoAFunction", "T + MR1 x2", " T + M1 ^2 ", [](long double t) { return t + 6.25L; }, {1},
                -6.25L, 1.0L},
        PathRow{"ProductInParentheses", "( 1 - T X 2 ) X 3", " (  1 - T X 2 )  X 3",
                [](long double t) { return (1 - 2 * t) * 3; }, {0.25, -1.5}, 0.5L, -6.0L},
        PathRow{"QuotientInParentheses", "( T + 6 / 4 ) / 2", " (  T + 6 / 4 )  / 2",
                [](long double t) { return (t + 1.5L) / 2; }, {1, -7}, -1.5L, 0.5L}),
    [](const ::testing::TestParamInfo<PathRow>& info) { return std::string(info.param.name); });

// What T stands for while a formula is typed: the value the T-value key shows, after whatever
// left another value behind; the formula keeps it as its T.
TEST(FormulaTyping, TStandsForTheValueTheTValueKeyShows)
{
    const char* const before[] = {
        "Eqn Y=f(T) 1 / T =",
        "Eqn Y=f(T) 4 X T = T= 3 = Y=f(T) 2 + T =",
        "Eqn T= 2.5 = Y=f(T) 7 - T = CA",
        "Eqn T= 1 +/- = Y=f(T) T + 1 = solve CA",
        "Eqn Y=f(T) T + 1 T= 3 = CA Y=f(T) 5 X T =",
    };
    for (const char* keys : before) {
        Session s;
        auto& k = s.k();
        s.press(keys);
        s.press("Y=f(T)");
        std::string shown = k.cmdTvalue.Caption();
        std::erase(shown, ' ');
        ASSERT_EQ(shown.rfind("T=", 0), 0u) << keys << ": " << shown;
        shown = shown.substr(2);
        ASSERT_TRUE(numeric::CDbl(shown)) << keys << ": the T-value key shows " << k.cmdTvalue.Caption();
        s.press("T");
        EXPECT_EQ(s.display(), shown) << keys;
        s.press("X 2 =");
        // Saved with that T: the key shows it still, and "calcu" evaluates there.
        EXPECT_EQ(k.cmdTvalue.Caption(), "T=" + shown) << keys;
        s.press("calcu");
        expectClose(shownValue(s.display()), 2 * *numeric::CDbl(shown), keys);
        EXPECT_EQ(s.messages(), std::vector<std::string>{}) << keys;
    }
}

struct StandInRow {
    double standIn;  // the T-value key shows it while the formula is typed
    const char* keys;
    const char* text;
    std::function<long double(long double)> f;
    double good;  // a T where f is defined
};

std::ostream& operator<<(std::ostream& os, const StandInRow& r) { return os << r.keys << " at " << r.standIn; }

class StandInRefusal : public ::testing::TestWithParam<StandInRow> {};

// A key refused only because of the value T stands for says so and stays in the formula; the
// value is checked again when T is given.
TEST_P(StandInRefusal, DoesNotKeepTheFormulaFromBeingSaved)
{
    const StandInRow& row = GetParam();
    Session s;
    auto& k = s.k();
    s.press("Eqn T= " + typed(row.standIn) + " = Y=f(T) " + row.keys + " =");
    // The refusal at the stand-in, by the key or by the "=" that computes it.
    EXPECT_FALSE(s.messages().empty()) << row;
    const size_t said = s.messages().size();
    ASSERT_TRUE(k.engine.rowHoldsFormula(1)) << row;
    EXPECT_EQ(k.engine.state().EntryTable[1][column::EqnState], calc::eqn::Complete) << row;
    EXPECT_EQ(k.engine.state().EntryText[1], std::string(row.text) + " =") << row;
    EXPECT_TRUE(k.cmdTsolve.Enabled()) << row;

    const long double expected = row.f(row.good);
    s.press("T= " + typed(row.good) + " =");
    expectClose(shownValue(s.display()), expected, std::string(row.keys) + ", T=");
    s.press("calcu");
    expectClose(shownValue(s.display()), expected, std::string(row.keys) + ", calcu");
    const auto silent = k.evaluate(1, row.good);
    ASSERT_TRUE(silent) << row;
    expectClose(*silent, expected, std::string(row.keys) + ", silently");
    EXPECT_FALSE(k.evaluate(1, row.standIn)) << row;
    EXPECT_EQ(s.messages().size(), said) << row;
    // Given again, the stand-in is refused again.
    s.press("T= " + typed(row.standIn) + " =");
    EXPECT_GT(s.messages().size(), said) << row;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StandInRefusal,
    ::testing::Values(StandInRow{-1, "T ln", " T ln ", [](long double t) { return std::log(t); }, 2},
                      StandInRow{0, "T ln X 2", " T ln  X 2", [](long double t) { return 2 * std::log(t); }, 3},
                      StandInRow{-1, "T sqrt + 1", " T ^1/2  + 1", [](long double t) { return std::sqrt(t) + 1; }, 4},
                      StandInRow{0, "T 1/x", " T 1/x ", [](long double t) { return 1 / t; }, 4},
                      StandInRow{0, "1 / T", " 1 / T", [](long double t) { return 1 / t; }, 8},
                      StandInRow{0, "2 X T log", " 2 X T log ", [](long double t) { return 2 * std::log10(t); }, 100},
                      StandInRow{-1, "T x^y 0.5", " T ^ 0.5", [](long double t) { return std::sqrt(t); }, 6.25}));

// Back plays the formula's keys again where they work: the key kept at the stand-in stays,
// and says nothing again.
TEST(FormulaTyping, BackKeepsAKeyRefusedAtTheStandIn)
{
    Session s;
    auto& k = s.k();
    s.press("Eqn T= 1 +/- = Y=f(T) T ln X 2");
    const std::vector<std::string> said = s.messages();
    ASSERT_EQ(said.size(), 2u);
    s.press("Back", calctest::Reach::Keyboard);
    EXPECT_EQ(s.messages(), said);
    EXPECT_EQ(s.formula(), " T ln  X");
    s.press("3 =");
    EXPECT_EQ(k.engine.state().EntryText[1], " T ln  X 3 =");
    expectClose(*k.evaluate(1, 5), 3 * std::log(5.0L), "ln T x 3 at 5");
}

// A refusal that no value of T would avoid is the key's own: the key is not taken.
TEST(FormulaTyping, ARefusalAtEveryTKeepsItsKeyOut)
{
    Session s;
    s.press("Eqn Y=f(T) 0 ln + T =");
    EXPECT_EQ(s.messages(), (std::vector<std::string>{"  Must be > 0,   Ln ", "  Adjust the initial value T   (maybe) "}));
    EXPECT_EQ(s.k().engine.state().EntryText[1], " 0 + T =");
    EXPECT_EQ(s.k().evaluate(1, 3), 3);
}

}  // namespace
