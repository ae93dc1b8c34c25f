// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The domain of a formula in T: formulas typed with the keys, analysed into the domain table,
// against the bounds, singular points and excluded intervals their keys impose.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <sstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "calc_keys.h"
#include "support/engine_access.h"
#include "support/seeds.h"
#include "support/uniform.h"

namespace {

using calctest::Session;
using calctest::typeFormula;
namespace domain = calc::domain;
namespace token = calc::token;
using domain::Far;

const std::string NoDomainWorks = "  No Domain Works !  ";
const double Pi = std::acos(-1.0);

// A row the analysis should have written; what it leaves at Far it does not restrict.
struct Expected {
    int row;
    double low, high, point = Far, from = Far, to = Far;
};

bool close(double got, double want) { return std::abs(got - want) <= 1e-12 * std::max(1.0, std::abs(want)); }

// Rows 1 to 99 hold exactly the expected rows, every other row free.
void expectRows(const domain::Table& t, const std::vector<Expected>& rows, const std::string& what)
{
    for (int k = 1; k < domain::Rows; ++k) {
        const auto e = std::find_if(rows.begin(), rows.end(), [k](const Expected& x) { return x.row == k; });
        if (e == rows.end()) {
            EXPECT_EQ(t(k, 0), 0) << what << ": row " << k << " is in use";
            EXPECT_EQ(t(k, 1), -Far) << what << ": row " << k;
            for (int c = 2; c < domain::Columns; ++c)
                EXPECT_EQ(t(k, c), Far) << what << ": row " << k << " column " << c;
            continue;
        }
        EXPECT_EQ(t(k, 0), 2) << what << ": row " << k;
        const double want[] = {e->low, e->high, e->point, e->from, e->to};
        for (int c = 1; c < domain::Columns; ++c)
            EXPECT_PRED2(close, t(k, c), want[c - 1]) << what << ": row " << k << " column " << c;
    }
}

// The expected rows, and row 0 the greatest lower and smallest upper bound of them.
void expectTable(const domain::Table& t, const std::vector<Expected>& rows, const std::string& what)
{
    expectRows(t, rows, what);
    double low = -Far, high = Far;
    for (const Expected& e : rows) {
        low = std::max(low, e.low);
        high = std::min(high, e.high);
    }
    EXPECT_EQ(t(0, 0), rows.empty() ? 0 : 2) << what;
    EXPECT_PRED2(close, t.lower(), low) << what;
    EXPECT_PRED2(close, t.upper(), high) << what;
}

struct Case {
    const char* keys;
    std::vector<Expected> rows;
    // Keys before the formula: "Rad" types it in radians, "Eqn T= 5 =" at T = 5, where its
    // keys can be evaluated as they are typed.
    const char* before = "";
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.before << " \"" << c.keys << '"'; }

// Types the case's formula, analyses it and checks the table; returns the messages shown.
std::vector<std::string> analyse(const Case& c)
{
    Session s;
    s.press(c.before);
    if (!s.k().engine.state().EqnOpen)
        s.press("Eqn");
    s.press(std::string("Y=f(T) ") + c.keys + " =");
    EXPECT_EQ(s.messages(), std::vector<std::string>{}) << c;
    EXPECT_EQ(s.k().engine.state().EntryIndex, 1) << c;
    s.k().analyseDomain();
    std::ostringstream what;
    what << c;
    expectTable(s.k().solver.DomainTable, c.rows, what.str());
    return s.messages();
}

constexpr double Big = 1e13, Eps = 1e-11;

TEST(Domain, RestrictedKeysBoundTheirArguments)
{
    const Case cases[] = {
        {"T + 1", {}},
        {"T x2 + T sin X 3 - T cos", {}},  // no key of these restricts T
        {"T ln", {{35, Eps, Big}}},
        {"T log", {{35, Eps, Big}}},
        {"2 ln X T", {}},   // a number's logarithm
        {"MR1 ln X T", {}, "2 M+1"},  // a memory's
        {"1 / T", {{10, -Big, Big, 0}}},
        {"T 1/x", {{15, -Big, Big, 0}}},
        {"1 / ( T - 3 )", {{10, -Big, Big, 3}}},
        {"( T - 4 ) sqrt", {{20, 4, Big}}, "Eqn T= 5 ="},
        {"T +/- sqrt", {{20, -Big, 0}}, "Eqn T= 5 +/- ="},
        {"( 2 - T ) ln", {{35, -Big, 2 - Eps}}},  // the T follows "-": probed at -1
        {"( 3 X T + 6 ) ln", {{35, (Eps - 6) / 3, Big / 3}}},
        {"T ln + ( 5 - T ) sqrt", {{20, -Big, 5}, {35, Eps, Big}}},
        // The base of LogxY comes before it and must not be 1; its argument follows it.
        {"T LogxY 8", {{25, Eps, Big, 1}}, "Eqn T= 2 ="},
        {"2 LogxY T", {{30, Eps, Big}}},
        {"( T + 2 ) LogxY ( T - 1 )", {{25, Eps - 2, Big, -1}, {30, 1 + Eps, Big}}, "Eqn T= 3 ="},
        // Five rows per kind: a sixth division adds nothing.
        {"1 / T + 1 / T + 1 / T + 1 / T + 1 / T + 1 / ( T - 1 )",
         {{10, -Big, Big, 0}, {11, -Big, Big, 0}, {12, -Big, Big, 0}, {13, -Big, Big, 0}, {14, -Big, Big, 0}},
         "Eqn T= 2 ="},
        // Powers and roots: a whole exponent leaves a negative base alone; an exponent in T bounds
        // the base by 100, and a base that can be negative bounds the exponent from 0 to 100.
        {"T x^y 2", {}},
        {"T x^y 0.5", {{50, 0, Big}}},
        {"T x^y T", {{50, 0, 100}, {60, 0, 100}}},
        {"T x^y ( T + 1 )", {{50, 0, 100}, {60, -1, 100}}},
        {"T root 3", {{55, 0, Big}}},
        {"T root 0.5", {}},  // the root of index 1/2 is the square
        {"T root T", {{55, 0, Big}, {65, Eps, 100}}},
        // Typed in radians, the argument's line is sin 1 · T.
        {"( T sin ) ln", {{35, Eps / std::sin(1.0), Big / std::sin(1.0)}}, "Rad"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(analyse(c), std::vector<std::string>{}) << c;
}

TEST(Domain, BoundsThatExcludeEachOtherSayNoDomainWorks)
{
    // T ln + T +/- ln: no T lets both logarithms be typed, so the keys are saved as "=" saves them.
    Session s;
    auto& k = s.k();
    s.press("Eqn");
    calctest::saveRow(k, 1, {32, 41, 99, token::T, token::NatLog, token::FirstOperator, token::T, token::Sign,
                             token::NatLog, token::Equals});
    calctest::state(k.engine).EntryTable[1][calc::column::EqnState] = calc::eqn::Complete;
    calctest::state(k.engine).EntryIndex = 1;
    k.analyseDomain();
    expectTable(k.solver.DomainTable, {{35, Eps, Big}, {36, -Big, -Eps}}, "T ln + T +/- ln");
    ASSERT_EQ(s.messages(), std::vector<std::string>{NoDomainWorks});
    EXPECT_EQ(s.d.messages()[0].title, " Orlenta");
    EXPECT_EQ(s.d.messages()[0].icon, ui::MsgIcon::Exclamation);
    // The solver analyses silently: the message is its own and shows all the same.
    ASSERT_EQ(k.engine.state().EqnState, calc::eqn::Silent);
    k.analyseDomain();
    EXPECT_EQ(s.messages(), (std::vector<std::string>{NoDomainWorks, NoDomainWorks}));

    // Typed: the secants of T² and of T² - 2T through T = 0 and 1 rise and fall, so their
    // logarithms' bounds exclude each other, though at T = 3 both can be taken.
    const Case typed = {"( T x2 ) ln + ( T x2 - 2 X T ) ln", {{35, Eps, Big}, {36, -Big, -Eps}}, "Eqn T= 3 ="};
    EXPECT_EQ(analyse(typed), std::vector<std::string>{NoDomainWorks});
}

TEST(Domain, TrigonometricKeysAddPolesAndTheDomainsOfTheirInverses)
{
    const auto poles = [](int first, double a, std::vector<double> points, double limit = 1e4) {
        std::vector<Expected> rows;
        for (double p : points)
            rows.push_back({first++, -limit / std::abs(a), limit / std::abs(a), p});
        return rows;
    };
    const std::vector<double> tanDegrees = {90, -90, 270, -270, 450, -450};
    std::vector<Expected> threeTans = poles(80, 1, tanDegrees);
    for (int i : {0, 1})
        for (const Expected& e : poles(86 + 6 * i, 1, tanDegrees))
            threeTans.push_back(e);
    const Case cases[] = {
        {"T tan", poles(80, 1, tanDegrees)},
        {"T sec", poles(80, 1, tanDegrees)},
        {"T tan", poles(80, 1, {Pi / 2, -Pi / 2, 3 * Pi / 2, -3 * Pi / 2, 5 * Pi / 2, -5 * Pi / 2}), "Rad"},
        {"( 2 X T ) tan", poles(80, 2, {45, -45, 135, -135, 225, -225})},
        {"T ctn", poles(80, 1, {0, 0, 180, -180, 360, -360})},
        {"T csc", poles(80, 1, {0, 0, Pi, -Pi, 2 * Pi, -2 * Pi}), "Rad"},
        {"2 X T tan", poles(80, 1, tanDegrees)},  // tan takes the T on the display
        {"T Arc sin", {{80, -1, 1}}},
        {"( T - 2 ) Arc cos", {{80, 1, 3}}},
        {"T +/- Hyp Arc cos", {{80, -Big, -1}}, "Eqn T= 2 +/- ="},
        {"T Arc sec", {{80, -1e4, 1e4, Far, -1 + Eps, 1 - Eps}}},
        {"T Arc csc", {{80, -1e4, 1e4, Far, -1 + Eps, 1 - Eps}}},
        {"T Arc ctn", {{80, -1e4, 1e4, -Eps}}},
        {"T Hyp ctn", {{80, -1e6, 1e6, 0}}},
        {"T Hyp csc", {{80, -1e6, 1e6, 0}}},
        {"T Hyp Arc tan", {{80, 1e-13 - 1, 1 - 1e-13}}, "Eqn T= 0.5 ="},
        {"T Hyp Arc sec", {{80, 1e-13, 1}}},
        {"T Hyp Arc csc", {{80, -1e6, 1e6, 0}}},
        {"T Hyp Arc ctn", {{80, -1e6, 1e6, Far, -1, 1}}, "Eqn T= 2 ="},
        {"T sin", {}},
        {"T Arc tan", {}},
        {"T Hyp tan", {}},
        {"T Hyp Arc sin", {}},
        // Three keys of six rows fill rows 80 to 97; a fourth adds nothing.
        {"T tan + T tan + T tan + T tan", threeTans},
    };
    for (const Case& c : cases)
        EXPECT_EQ(analyse(c), std::vector<std::string>{}) << c;
}

// A key that needs six rows where fewer are left is skipped whole; a key of one row still fits.
TEST(Domain, AKeyWhoseRowsWouldPassTheTableIsLeftOut)
{
    for (int arcs : {15, 16}) {
        std::string keys;
        std::vector<Expected> rows;
        for (int i = 0; i < arcs; ++i) {
            keys += "T Arc sin + ";
            rows.push_back({80 + i, -1, 1});
        }
        keys += "T tan + ( T - 1 ) Arc cos";
        rows.push_back({80 + arcs, 0, 2});
        EXPECT_EQ(analyse({keys.c_str(), rows}), std::vector<std::string>{}) << arcs;
    }
}

TEST(Domain, TheAnalysisLeavesTheUsersWorkAsItWas)
{
    Session s;
    auto& k = s.k();
    s.press("4 M+1");
    // Its bracket divides by T, which fails at 0 and runs the refusal's CA silently.
    typeFormula(s, "MR1 X T tan + ( 1 / T ) ln + T x^y 0.5");
    s.press("T= 3 = Rad Hyp");  // the user goes on, in radians
    ASSERT_EQ(s.messages(), std::vector<std::string>{});
    const auto memories = k.engine.state().Memories;
    const auto rows = k.engine.state().EntryTable;
    const auto log = s.log();
    const std::string shown = s.display(), line = s.formula();
    const auto initialT = k.engine.state().InitialT, evalT = k.engine.state().EvalT;
    calctest::state(k.engine).LastEntry = 5;

    k.analyseDomain();
    EXPECT_EQ(k.solver.DomainTable(0, 0), 2);
    EXPECT_EQ(k.solver.DomainTable(80, 0), 2);  // the tangent found its poles
    EXPECT_EQ(s.messages(), std::vector<std::string>{});
    EXPECT_EQ(k.engine.state().Memories, memories);
    EXPECT_TRUE(k.engine.state().EntryTable == rows);
    EXPECT_EQ(s.log(), log);
    EXPECT_EQ(s.display(), shown);
    EXPECT_EQ(s.formula(), line);
    EXPECT_EQ(k.engine.state().InitialT, initialT);
    EXPECT_EQ(k.engine.state().EvalT, evalT);
    EXPECT_FALSE(k.engine.state().DegreeMode);
    EXPECT_TRUE(k.engine.state().HypOn);
    EXPECT_FALSE(k.engine.state().ArcOn);
    EXPECT_EQ(k.engine.state().EntryIndex, 1);
    EXPECT_EQ(k.engine.state().LastEntry, 5);
    // What the analysis leaves for its callers.
    EXPECT_EQ(k.engine.state().EqnState, calc::eqn::Silent);
    EXPECT_FALSE(k.engine.state().EvalError);
    EXPECT_EQ(k.engine.state().DomainBusy, 0);

    // Analysing the working row 0 makes it the aids' row.
    k.ScrForm.setValue(0);
    calctest::state(k.engine).LastEntry = 5;
    k.analyseDomain();
    EXPECT_EQ(k.engine.state().LastEntry, 0);
}

// A silent evaluation whose key fails runs CA, which starts a new log for the replayed row:
// the saved row keeps its state, and the user keeps the T of the entry on show.
TEST(Domain, AFailedSilentEvaluationLeavesTheSavedRowAsItWas)
{
    Session s;
    auto& k = s.k();
    typeFormula(s, "1 / T");
    s.press("T= 2 =");
    s.press("Y=f(T) T + 1 = T= 7 =");  // "1 / T" is now entry 2, with T = 2
    const auto rows = k.engine.state().EntryTable;
    ASSERT_EQ(k.engine.state().InitialT, 7);
    EXPECT_FALSE(k.evaluate(2, 0));
    EXPECT_EQ(k.engine.state().EntryTable[2][calc::column::EqnState], calc::eqn::Complete);
    EXPECT_TRUE(k.engine.state().EntryTable == rows);
    EXPECT_EQ(k.engine.state().InitialT, 7);
    EXPECT_EQ(k.engine.state().EqnState, calc::eqn::Complete);
    EXPECT_EQ(s.messages(), std::vector<std::string>{});
}

// The gallery's curves 37 to 41 take their domains from a table; rows left by the formula
// analysed before are cleared, so that its poles do not break the curve.
TEST(Domain, DemonstrationCurvesTakeTheirDomainsAndNoEarlierPoles)
{
    const struct {
        int curve;
        double low, high;
    } curves[] = {{37, -1, 1}, {38, -11, 11}, {39, 0, 100}, {40, 0, 100}, {41, -2, 2}};
    for (const auto& c : curves) {
        Session s;
        auto& k = s.k();
        typeFormula(s, "T tan");
        k.analyseDomain();
        ASSERT_TRUE(k.solver.DomainTable.inUse(80));
        // No key opens the gallery yet: the curve is selected as the gallery selects it.
        calctest::state(k.engine).EqnState = calc::eqn::Complete;
        calctest::state(k.engine).EntryIndex = static_cast<int16_t>(calc::WorkingRow);
        k.graph.GraphMode = 2;
        k.graph.DemoNumber = c.curve;
        k.analyseDomain();
        expectRows(k.solver.DomainTable, {}, "curve " + std::to_string(c.curve));
        EXPECT_EQ(k.solver.DomainTable(0, 0), 2) << c.curve;
        EXPECT_EQ(k.solver.DomainTable.lower(), c.low) << c.curve;
        EXPECT_EQ(k.solver.DomainTable.upper(), c.high) << c.curve;
        EXPECT_EQ(k.engine.state().EqnState, calc::eqn::Complete) << c.curve;  // the preset touches nothing else
    }
    // Any other curve, or the gallery not on show, is analysed from its keys.
    Session s;
    auto& k = s.k();
    calctest::saveRow(k, static_cast<int>(calc::WorkingRow), {32, 41, 99, token::T, token::NatLog, token::Equals});
    calctest::state(k.engine).EntryIndex = static_cast<int16_t>(calc::WorkingRow);
    for (const auto& [mode, curve] : {std::pair{2, 36}, std::pair{1, 38}}) {
        k.graph.GraphMode = mode;
        k.graph.DemoNumber = curve;
        k.analyseDomain();
        expectTable(k.solver.DomainTable, {{35, Eps, Big}}, "curve " + std::to_string(curve));
    }
}

// The analysis class on key rows, with replays that note what they are asked to run.
TEST(DomainAnalysis, ABracketIsReadBackToItsNearestOpening)
{
    // ( ( T + 1 ) X 2 ) Ln: only "T + 1 ) X 2" is replayed, at T = 0 and T = 1.
    const std::vector<int16_t> codes = {32, 41, 99, 18, 18, 33, 20, 1, 19, 23, 2, 19, 56, 22};
    std::vector<std::pair<int, int>> spans;
    std::vector<double> at;
    domain::Table table;
    domain::Analysis analysis(table, codes,
                              {[&](int first, int last, double t, bool equals) {
                                   EXPECT_TRUE(equals);
                                   spans.emplace_back(first, last);
                                   at.push_back(t);
                                   return 3 * t + 6;
                               },
                               [](int) { return domain::TrigModes{}; }},
                              1e13, 1e-11);
    EXPECT_FALSE(analysis.run());
    EXPECT_EQ(spans, (std::vector<std::pair<int, int>>{{5, 10}, {5, 10}}));
    EXPECT_EQ(at, (std::vector<double>{0, 1}));
    expectTable(table, {{35, (Eps - 6) / 3, Big / 3}}, "( ( T + 1 ) X 2 ) Ln");
}

TEST(DomainAnalysis, TheTableTakesNoRowOutsideItsRange)
{
    domain::Table table;
    for (int row : {-1, 0, 100, 101})
        EXPECT_FALSE(table.write(row, {1, 2, 3, 4, 5})) << row;
    EXPECT_TRUE(table.write(99, {1, 2, 3, 4, 5}));
    EXPECT_FALSE(table.merge());
    expectTable(table, {{99, 1, 2, 3, 4, 5}}, "row 99");
    // A cell outside the table reads as a free row's.
    EXPECT_EQ(table(100, 0), 0);
    EXPECT_EQ(table(-1, 1), -Far);
    EXPECT_EQ(table(100, 3), Far);
    EXPECT_FALSE(table.preset(36));
    EXPECT_FALSE(table.preset(37.5));
    EXPECT_TRUE(table.inUse(99));
}

// Checks the table an analysis left: each kind of key fills its own rows in turn from its
// first one, within its cap; the merge orders every row and bounds row 0 by them; the message
// shows exactly when no T is left; and the user's work is as it was. Returns whether the
// bounds crossed.
bool checkAnalysis(Session& s, const std::string& keys)
{
    // Each kind's rows: the first and last row it may write.
    static const std::pair<int, int> Kinds[] = {{10, 14}, {15, 19}, {20, 24}, {25, 29}, {30, 34}, {35, 44},
                                                {50, 54}, {55, 59}, {60, 64}, {65, 69}, {80, 99}};
    auto& k = s.k();
    s.d.dialogs.messages.clear();
    const auto rows = k.engine.state().EntryTable;
    const auto log = s.log();
    const std::string shown = s.display(), line = s.formula();
    const bool degrees = k.engine.state().DegreeMode;
    k.analyseDomain();
    const domain::Table& t = k.solver.DomainTable;

    for (int r = 0; r < domain::Rows; ++r)
        for (int c = 0; c < domain::Columns; ++c)
            EXPECT_FALSE(std::isnan(t(r, c))) << keys << "row " << r;
    double low = -Far, high = Far;
    bool any = false;
    for (int r = 1; r < domain::Rows; ++r) {
        const auto kind = std::find_if(std::begin(Kinds), std::end(Kinds),
                                       [r](const auto& range) { return r >= range.first && r <= range.second; });
        if (kind == std::end(Kinds)) {
            EXPECT_FALSE(t.inUse(r)) << keys << "row " << r << " is no kind's";
            continue;
        }
        if (!t.inUse(r))
            continue;
        EXPECT_TRUE(r == kind->first || t.inUse(r - 1)) << keys << "row " << r;
        EXPECT_LE(t(r, 1), t(r, 2)) << keys << "row " << r;
        if (r >= domain::FirstIntervalRow) {
            EXPECT_LE(t(r, 4), t(r, 5)) << keys << "row " << r;
        } else {
            EXPECT_EQ(t(r, 4), Far) << keys << "row " << r;
            EXPECT_EQ(t(r, 5), Far) << keys << "row " << r;
        }
        any = true;
        low = std::max(low, t(r, 1));
        high = std::min(high, t(r, 2));
    }
    EXPECT_EQ(t.bounded(), any) << keys;
    EXPECT_EQ(t.lower(), low) << keys;
    EXPECT_EQ(t.upper(), high) << keys;
    const bool crossed = low > high;
    EXPECT_EQ(s.messages(), crossed ? std::vector<std::string>{NoDomainWorks} : std::vector<std::string>{}) << keys;

    EXPECT_TRUE(k.engine.state().EntryTable == rows) << keys;
    EXPECT_EQ(s.log(), log) << keys;
    EXPECT_EQ(s.display(), shown) << keys;
    EXPECT_EQ(s.formula(), line) << keys;
    EXPECT_EQ(k.engine.state().DegreeMode, degrees) << keys;
    EXPECT_EQ(k.engine.state().EqnState, calc::eqn::Silent) << keys;
    EXPECT_FALSE(k.engine.state().EvalError) << keys;
    return crossed;
}

// Random formulas rich in restricted keys: typed with the keys the panel lets the user click,
// at a random T, and, longer than typing at any T allows, saved as key logs whose codes need
// not even make a formula (brackets left open or closed twice, modifiers anywhere).
using DomainFuzz = testsupport::Seeded<>;

TEST_P(DomainFuzz, RandomFormulasKeepTheTableWithinItsRows)
{
    using Codes = std::vector<int16_t>;
    const int16_t plus = token::FirstOperator, minus = plus + calc::op::Minus, times = plus + calc::op::Times,
                  divide = plus + calc::op::Divide, power = plus + calc::op::Power, logXY = plus + calc::op::LogXY,
                  root = plus + calc::op::Root, open = token::OpenParen, close = token::CloseParen, T = token::T,
                  sign = token::Sign, hyp = token::Hyp, arc = token::Arc;
    // A formula is a chain of terms: an argument, then a restricted key with what it takes.
    static const char* const Arguments[] = {"T", "T", "T +/-", "( T - 3 )", "( 2 - T )", "( 2 X T + 1 )", "4", "( 3 )"};
    static const char* const Keys[] = {
        "ln", "log", "sqrt", "1/x", "tan", "tan", "sec", "ctn", "csc", "sin", "cos",
        "Arc sin", "Arc cos", "Arc sec", "Arc ctn", "Hyp ctn", "Hyp csc", "Hyp Arc cos", "Hyp Arc tan",
        "Hyp Arc ctn", "Hyp Arc sec", "x^y 0.5", "x^y T", "x^y 2", "root 3", "root T", "root ( T + 1 )",
        "LogxY 8", "LogxY T", "/ T", "/ ( T - 1 )", "x^y ( T - 2 )",
    };
    static const char* const Joins[] = {"+", "-", "X", "/", "+"};
    const Codes argumentCodes[] = {{T}, {T}, {T, sign}, {open, T, minus, 3, close}, {open, 2, minus, T, close},
                                   {open, 2, times, T, plus, 1, close}, {4}, {open, 3, close}, {open, open, T, close, times, 2, close}};
    const Codes keyCodes[] = {
        {token::NatLog}, {token::Log}, {token::SquareRoot}, {token::Reciprocal}, {token::Tan}, {token::Tan},
        {token::Sec}, {token::Cot}, {token::Csc}, {token::Sin}, {arc, token::Sin}, {arc, token::Cos}, {arc, token::Sec},
        {arc, token::Cot}, {hyp, token::Cot}, {hyp, arc, token::Cos}, {hyp, arc, token::Tan}, {hyp, arc, token::Cot},
        {token::HypOn, token::ArcOn, token::Sec}, {token::RaDeg, token::Tan}, {power, 0, token::Point, 5},
        {power, T}, {power, 2}, {root, 3}, {root, T}, {root, open, T, plus, 1, close}, {logXY, 8}, {logXY, T},
        {divide, T}, {divide, open, T, minus, 1, close}, {power, open, T, minus, 2, close}, {close}, {open},
    };
    const Codes joinCodes[] = {{plus}, {minus}, {times}, {divide}, {plus}, {}};
    std::mt19937 random(GetParam());
    const auto pick = [&](const auto& list) -> const auto& {
        return list[testsupport::uniformInt<size_t>(random, 0, std::size(list) - 1)];
    };
    std::unique_ptr<Session> s;
    int typed = 0, trigFull = 0, crossed = 0;
    for (int formula = 0; formula < testsupport::actions(120); ++formula) {
        if (formula % 20 == 0)
            s = std::make_unique<Session>();
        auto& k = s->k();
        if (k.engine.state().EqnOpen)
            s->press("Eqn");  // closes the panel
        if (formula % 3 == 0)
            s->press(formula % 2 == 0 ? "Rad" : "Deg");
        std::string keys;
        if (formula % 2 == 0) {
            s->press("Eqn T= " + std::string(pick(std::array{"0.5", "1.5", "2.5", "4"})) + " = Y=f(T)");
            const int terms = testsupport::uniformInt(random, 1, 6);
            for (int i = 0; i < terms; ++i) {
                if (i > 0)
                    keys += std::string(pick(Joins)) + " ";
                keys += pick(Arguments);
                keys += " ";
                keys += pick(Keys);
                keys += " ";
            }
            // Keys the panel does not let the user click are left out, as a user would find them.
            for (const std::string& key : calctest::keyList(keys)) {
                ui::Button* b = calctest::findKey(k, key).button;
                if (b->reachable())
                    s->d.click(*b);
            }
            while (k.engine.state().ParenLevel > 0 && k.cmdCloseP.reachable())
                s->d.click(k.cmdCloseP);
            s->d.click(k.Operator[calc::op::Equals]);
            if (k.engine.state().EqnState != calc::eqn::Complete || !k.engine.rowHoldsFormula(1) || k.engine.state().EntryIndex != 1)
                continue;
            ++typed;
        } else {
            s->press("Eqn");
            Codes codes = {token::StartMark, formula % 4 == 1 ? token::Degrees : token::Radians, token::StartValue};
            const int terms = testsupport::uniformInt(random, 1, 40);
            for (int i = 0; i < terms && codes.size() < 280; ++i) {
                for (const Codes* part : {i > 0 ? &pick(joinCodes) : &joinCodes[5], &pick(argumentCodes), &pick(keyCodes)})
                    codes.insert(codes.end(), part->begin(), part->end());
            }
            codes.push_back(token::Equals);
            calctest::saveRow(k, 1, codes);
            calctest::state(k.engine).EntryTable[1][calc::column::EqnState] = calc::eqn::Complete;
            calctest::state(k.engine).EntryIndex = 1;  // no key chooses a log that no typing made
            for (int16_t c : codes)
                keys += std::to_string(c) + " ";
        }
        const bool noneLeft = checkAnalysis(*s, keys);
        if (::testing::Test::HasFailure())
            return;
        trigFull += k.solver.DomainTable.inUse(97) ? 1 : 0;
        crossed += noneLeft ? 1 : 0;
    }
    // The keys reached the analysis, the trigonometric rows' end and bounds that cross.
    EXPECT_GT(typed, 10);
    EXPECT_GT(trigFull, 5);
    EXPECT_GT(crossed, 5);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DomainFuzz, testsupport::seeds(), testsupport::seedName);

}  // namespace
