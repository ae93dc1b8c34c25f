// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The root finder's bisection, polish and rounding on plain functions, and on formulas typed
// with the keys the solve that "=" starts at a new value of T, with the registration of each
// root in its entry and in a memory.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/rounding.h"
#include "calc/solver/root_refiner.h"
#include "calc_keys.h"
#include "support/engine_access.h"

namespace {

using calc::DomainFacts;
using calc::RootRefiner;
using calc::RootState;
using calc::SolvePhase;
using calctest::Session;
namespace column = calc::column;

const double Sqrt2 = std::sqrt(2.0);
const double Pi = std::acos(-1.0);

using Function = std::function<std::optional<double>(double)>;

Function plain(double (*f)(double))
{
    return [f](double t) { return std::optional<double>(f(t)); };
}

// A bracket of f from p to n handed to the bisection, no root found yet.
RootState bracket(const Function& f, double p, double n)
{
    RootState s;
    s.TracePrevT = p;
    s.TracePrevY = *f(p);
    s.TraceNextT = n;
    s.TraceNextY = *f(n);
    return s;
}

// ---- RoundX ----

TEST(RoundX, RoundsToSignificantDigitsAfterCuttingNoise)
{
    const struct {
        int16_t digits;
        double x;
        double result;
        double xAfter;  // the caller's variable afterwards
    } cases[] = {
        {2, 1234.5678, 1200, 1234.5678},
        {4, 0.00012345, 0.0001234, 0.00012345},  // 1234.5 goes to the even 1234
        {1, 0.25, 0.2, 0.25},
        {10, 5E-13, 0, 5E-13},
        // Its text " .123499999999" shows four nines: the noise is cut in the caller's variable.
        {10, 0.123499999999, 0.1235, 0.1235},
        {11, 0.12349999999, 0.12349999999, 0.12349999999},  // 13 characters: nothing is cut
        // No count of digits fits from 10^307 on: the value stays.
        {3, 1.5E308, 1.5E308, 1.5E308},
        {3, -1E307, -1E307, -1E307},
    };
    for (const auto& c : cases) {
        double x = c.x;
        EXPECT_EQ(calc::RoundX(c.digits, x), c.result) << c.digits << ", " << c.x;
        EXPECT_EQ(x, c.xAfter) << c.digits << ", " << c.x;
    }
}

TEST(RoundX, AFiniteValueNearTheTopOrBottomOfTheRangeStaysFinite)
{
    const struct {
        int16_t digits;
        double x;
        double result;
    } cases[] = {
        // Four zeros in its digits: the noise cut, then 4 significant digits.
        {4, 1.23400001234567E305, 1.234E305},
        {4, -1.23400001234567E305, -1.234E305},
        {15, 9.99990000123456E306, 9.9999E306},
        {6, 1.79769313486231E308, 1.79769313486231E308},  // no count of digits fits: it stays
    };
    for (const auto& c : cases) {
        double x = c.x;
        const double r = calc::RoundX(c.digits, x);
        EXPECT_TRUE(std::isfinite(r)) << c.x;
        EXPECT_TRUE(std::isfinite(x)) << c.x;
        EXPECT_NEAR(r, c.result, std::abs(c.result) * 1e-14) << c.x;
    }
    double tiny = 4.94065645841247E-324;
    EXPECT_EQ(calc::RoundX(15, tiny), 0);
    EXPECT_EQ(tiny, 4.94065645841247E-324);
}

// ---- Bisection ----

TEST(Bisection, AMidpointWhereFIsZeroIsTheRoot)
{
    const Function f = plain([](double t) { return t - 2; });
    RootState s = bracket(f, 1.9, 2.1);
    RootRefiner r(s, f);
    r.cross();
    EXPECT_EQ(s.Phase, SolvePhase::RootFound);
    EXPECT_EQ(s.RootT, 2);
    EXPECT_EQ(s.RootY, 0);
    EXPECT_EQ(r.evaluations(), 1);
    EXPECT_EQ(s.CrossCount, 1);
}

TEST(Bisection, FindsAndFinishesRootsOfPlainFunctions)
{
    const struct {
        const char* name;
        Function f;
        double p, n;
        double root;
        double tolerance;  // after finishing; 0 where the rounding makes it exact
    } cases[] = {
        {"T - 2 on [1.9, 2.2]", plain([](double t) { return t - 2; }), 1.9, 2.2, 2, 0},
        {"T - 2 on [3, 1]", plain([](double t) { return t - 2; }), 3, 1, 2, 0},
        // |f| <= 10^-12 where f' = 2·sqrt(2).
        {"T² - 2 on [1, 2]", plain([](double t) { return t * t - 2; }), 1, 2, Sqrt2, 1e-12 / (2 * Sqrt2)},
        {"sin on [3, 3.5]", plain([](double t) { return std::sin(t); }), 3, 3.5, Pi, 1e-12},
        // Next to 0 the midpoint stops moving; the finishing snaps it to 0.
        {"T on [-0.3, 0.2]", plain([](double t) { return t; }), -0.3, 0.2, 0, 0},
        {"1 - 1/T on [0.5, 4]", plain([](double t) { return 1 - 1 / t; }), 0.5, 4, 1, 0},
    };
    for (const auto& c : cases) {
        RootState s = bracket(c.f, c.p, c.n);
        RootRefiner r(s, c.f);
        r.cross();
        ASSERT_TRUE(s.rootWaits()) << c.name;
        // 707 midpoints and one more, then a polish of 3333 points each way and one more.
        EXPECT_LE(r.evaluations(), 707 + 1 + 2 * 3333 + 1) << c.name;
        EXPECT_TRUE(r.finish()) << c.name;
        EXPECT_NEAR(s.RootT, c.root, c.tolerance) << c.name;
        EXPECT_LE(std::abs(*c.f(s.RootT)), 1e-11) << c.name;
    }
}

TEST(Bisection, TheDomainRefusesABracketAcrossASingularPointOrAnExcludedEdge)
{
    const Function reciprocal = [](double t) { return t == 0 ? std::nullopt : std::optional<double>(1 / t); };
    DomainFacts pole;
    pole.bracket = [](double p, double n) {
        return (p < 0 && n > 0) || (p > 0 && n < 0) ? DomainFacts::Bracket::Refused : DomainFacts::Bracket::Clear;
    };
    RootState s = bracket(reciprocal, -1, 1);
    RootRefiner r(s, reciprocal, pole);
    r.cross();
    EXPECT_EQ(s.Phase, SolvePhase::Searching);  // nothing evaluated, nothing found
    EXPECT_EQ(r.evaluations(), 0);

    DomainFacts edge;
    edge.bracket = [](double, double) { return DomainFacts::Bracket::CrossesEdge; };
    const Function line = plain([](double t) { return t - 2; });
    RootState e = bracket(line, 1, 3);
    RootRefiner re(e, line, edge);
    re.cross();
    EXPECT_EQ(e.Phase, SolvePhase::Searching);
    EXPECT_EQ(re.evaluations(), 0);
}

TEST(Bisection, AMidpointBeyondTheDomainEndsTheSearch)
{
    const Function line = plain([](double t) { return t - 2; });
    DomainFacts bounded;
    bounded.lower = 2.5;  // the root lies below the domain
    bounded.upper = 10;
    RootState s = bracket(line, 0, 3);
    RootRefiner r(s, line, bounded);
    r.cross();
    EXPECT_EQ(s.Phase, SolvePhase::Searching);  // the second midpoint, 2.25, leaves the domain
    EXPECT_EQ(r.evaluations(), 1);
}

TEST(Bisection, AfterSevenBisectionsTheEighthRefusesUntilCleared)
{
    const Function f = plain([](double t) { return t - 2; });
    RootState s;
    for (int i = 1; i <= 8; ++i) {
        const RootState fresh = bracket(f, 1.9, 2.1);
        s.TracePrevT = fresh.TracePrevT;
        s.TracePrevY = fresh.TracePrevY;
        s.TraceNextT = fresh.TraceNextT;
        s.TraceNextY = fresh.TraceNextY;
        s.resetPhase();
        RootRefiner r(s, f);
        r.cross();
        EXPECT_EQ(r.evaluations(), i <= 7 ? 1 : 0) << i;
        EXPECT_EQ(s.Phase, i <= 7 ? SolvePhase::RootFound : SolvePhase::Searching) << i;
    }
}

// ---- Polish ----

TEST(Polish, ACandidateOnALineWithTinyFIsAcceptedAsItIs)
{
    const double candidate = 5 + 4e-13;
    const Function f = plain([](double t) { return t - 5; });
    RootState s;
    RootRefiner r(s, f);
    r.polish(candidate, *f(candidate));
    EXPECT_EQ(s.RootT, candidate);  // both scans stop at their first point
    EXPECT_EQ(s.Phase, SolvePhase::RootFound);
    EXPECT_EQ(r.evaluations(), 3);
}

// f fails below 0, 10^-5 from its root 10^-6: the polish's scan down stops at its first point
// and the root stands.
TEST(Polish, AScanEndsAtAPointWhereFFails)
{
    const Function f = [](double t) { return t < 0 ? std::nullopt : std::optional<double>((t - 1e-6) * 500); };
    const double candidate = 1e-6 + 1e-17;
    RootState s;
    s.RootT = candidate;
    s.RootY = *f(candidate);
    s.Phase = SolvePhase::RootFound;
    RootRefiner r(s, f);
    r.polish(candidate, s.RootY);
    EXPECT_EQ(s.RootT, candidate);
    EXPECT_EQ(s.Phase, SolvePhase::RootFound);  // the failed point does not drop the root
}

// The bisection meets the relative width before any exact zero; the polish finds nothing
// better, and the midpoint is the root.
TEST(Polish, ABisectedRootStandsWhenThePolishFindsNothingBetter)
{
    const Function f = [](double t) { return t < 0 ? std::nullopt : std::optional<double>((t - 1e-6) * 500); };
    RootState s = bracket(f, 0, 0.5);
    RootRefiner r(s, f);
    r.cross();
    EXPECT_EQ(s.Phase, SolvePhase::RootFound);
    EXPECT_NEAR(s.RootT, 1e-6, 1e-18);
    EXPECT_TRUE(r.finish());
    EXPECT_NEAR(s.RootT, 1e-6, 1e-18);
}

// On the flat (T - 1)³ the stretch where |f| stays small is wide; the domain cuts it at
// 0.999945, and the middle of the points read still lies next to the root.
TEST(Polish, AScanCutByTheDomainCountsThePointsItRead)
{
    const Function f = plain([](double t) { return (t - 1) * (t - 1) * (t - 1); });
    DomainFacts bounded;
    bounded.lower = 0.999945;
    RootState s;
    RootRefiner r(s, f, bounded);
    r.polish(1.000103, *f(1.000103));
    EXPECT_EQ(s.Phase, SolvePhase::RootFound);
    // 15 points down, 1 up: the middle lies 7 steps down.
    EXPECT_NEAR(s.RootT, 1.000033, 1e-12);
}

// ---- Rounding and finishing ----

TEST(Rounding, NoiseInARootsDigitsIsCut)
{
    const Function f = plain([](double t) { return t - 1.23999999999999; });
    RootState s;
    s.RootT = 1.23999999999999;
    s.RootY = 0;
    s.Phase = SolvePhase::RootFound;
    RootRefiner r(s, f);
    r.round();  // 1.24 gives f = 10^-14 > |RootY|: only the noise cut takes it
    EXPECT_EQ(s.RootT, 1.24);
    EXPECT_NEAR(s.RootY, 1e-14, 1e-16);
    EXPECT_EQ(s.Phase, SolvePhase::RootFound);
}

// f fails within 10^-6 of its root 2 but at 2 itself, where the multiple of π/4 probed lies.
TEST(Rounding, AFailingProbeAtAMultipleOfAQuarterPiKeepsTheRoot)
{
    const Function f = [](double t) {
        return t != 2 && std::abs(t - 2) < 1e-6 ? std::nullopt : std::optional<double>(t - 2);
    };
    RootState s;
    s.RootT = 2 + 1e-13;
    s.RootY = 1e-13;
    s.Phase = SolvePhase::RootFound;
    RootRefiner r(s, f);
    EXPECT_TRUE(r.finish());
    EXPECT_EQ(s.RootT, 2);
    EXPECT_EQ(s.RootY, 0);
    EXPECT_EQ(s.Phase, SolvePhase::RootFound);
}

TEST(Rounding, HugeRootsAreCappedAndOnlyAWaitingRootIsFinished)
{
    const struct {
        double root;
        SolvePhase phase;
        double finished;
        bool acted;
    } cases[] = {
        {2E17, SolvePhase::RootFound, 1E100, true},
        {-3E20, SolvePhase::RootFound, -1E100, true},
        {1E17, SolvePhase::RootFound, 1E17, true},
        {2E17, SolvePhase::Searching, 2E17, false},
        {2E17, SolvePhase::Flat, 2E17, false},
        {2E17, SolvePhase::Blocked, 2E17, false},
    };
    for (const auto& c : cases) {
        const double root = c.root;
        const Function f = [root](double t) { return std::optional<double>(t - root); };
        RootState s;
        s.RootT = c.root;
        s.Phase = c.phase;
        RootRefiner r(s, f);
        EXPECT_EQ(r.finish(), c.acted) << c.root << " " << static_cast<int>(c.phase);
        EXPECT_EQ(s.RootT, c.finished) << c.root << " " << static_cast<int>(c.phase);
    }
}

// ---- The solve of "=" ----

// Stores the display into memory m as a user does: the list scrolls to show it, then its row's store key.
void storeInMemory(Session& s, int m)
{
    const int top = m > 4 ? m - 4 : 0;
    s.d.scroll(s.k().scrMem, top);
    s.d.click(s.k().MMMin[static_cast<size_t>(m - top)]);
}

std::vector<double> memories(calc::KavoCalc& k)
{
    std::vector<double> m;
    for (size_t i = 1; i <= 33; ++i)
        m.push_back(k.engine.state().Memories[i].number());
    return m;
}

TEST(AutomaticSolve, ANewTWhereFIsZeroNearZeroOrChangedSignGivesTheRoot)
{
    const struct {
        const char* formula;
        std::vector<const char*> values;  // of T, in turn
        double root;
        double tolerance;
        bool caption = true;  // the formula line shows the root's caption
    } cases[] = {
        {"T - 2", {"1", "3"}, 2, 0},
        {"T - 2", {"2"}, 2, 0},
        // Within the bisection's last bracket, 10^-13 of the root wide.
        {"T x2 - 2", {"1", "2"}, Sqrt2, 1e-13 * Sqrt2},
        {"T sin", {"170", "190"}, 180, 0},  // degrees
        // The root's text shows the noise of its digits, which the rounding cuts.
        {"T - 1.23999999999999", {"1.23999999999999"}, 1.24, 0},
        // f reads 1E-14 there: the polish keeps T, the rounding takes 2, and the line shows
        // the formula line.
        {"T - 2", {"2.00000000000001"}, 2, 0, false},
        // The square root fails at the multiple of π/4 next to 3 that the rounding probes.
        {"( 3 - T ) sqrt", {"3"}, 3, 0},
    };
    for (const auto& c : cases) {
        Session s;
        auto& k = s.k();
        typeFormula(s, c.formula);
        for (const char* t : c.values)
            s.press(std::string("T= ") + t + " =");
        const std::string where = c.formula + std::string(" ") + c.values.back();
        EXPECT_NEAR(k.engine.state().Memories[1].number(), c.root, c.tolerance) << where;
        const auto& row = k.engine.state().EntryTable[1];
        EXPECT_EQ(row[column::AnswerCount], 1) << where;
        EXPECT_NEAR(row[1].number(), c.root, c.tolerance) << where;
        if (c.caption) {
            EXPECT_EQ(s.formula(), k.solver.AnswerFormula + std::string(19, ' ') + k.engine.state().EntryText[1] +
                                       " 0 :   Ans T  at Mem  # 1")
                << where;
        } else {
            EXPECT_EQ(s.formula(), k.solver.AnswerFormula) << where;
        }
        EXPECT_EQ(k.solver.AnswerCount, 0) << where;
        EXPECT_FALSE(k.solver.rootWaits()) << where;
        EXPECT_EQ(k.engine.state().EqnState, calc::eqn::Complete) << where;
        EXPECT_EQ(row[column::EqnState], calc::eqn::Complete) << where;
        EXPECT_EQ(s.messages(), std::vector<std::string>{}) << where;
    }
}

TEST(AutomaticSolve, NoSignChangeOrABracketAcrossAPoleRegistersNothing)
{
    const struct {
        const char* formula;
        std::vector<const char*> values;
        const char* shown;
    } cases[] = {
        {"T - 0.5", {"3", "5"}, "4.5"},
        {"1 / T", {"1 +/-", "2"}, "0.5"},  // f runs off to infinity by 0
    };
    for (const auto& c : cases) {
        Session s;
        auto& k = s.k();
        typeFormula(s, c.formula);
        for (const char* t : c.values)
            s.press(std::string("T= ") + t + " =");
        EXPECT_EQ(s.display(), c.shown) << c.formula;
        EXPECT_EQ(k.engine.state().EntryTable[1][column::AnswerCount], 0) << c.formula;
        EXPECT_EQ(memories(k), std::vector<double>(33, 0)) << c.formula;
        EXPECT_EQ(s.messages(), std::vector<std::string>{}) << c.formula;
        EXPECT_EQ(k.engine.state().EqnState, calc::eqn::Complete) << c.formula;
    }
}

// The solve of "=" analyses the formula's domain first: a bracket across a pole of tan is
// refused without a bisection, one between two poles finds the root.
TEST(AutomaticSolve, TheDomainOfTheFormulaDecidesTheBracket)
{
    const struct {
        const char* from;
        const char* to;
        std::optional<double> root;
    } cases[] = {
        {"80", "100", std::nullopt},  // across the pole at 90 degrees
        {"170", "190", 180},
        {"260", "280", std::nullopt},
        {"10 +/-", "10", 0},
    };
    for (const auto& c : cases) {
        Session s;
        auto& k = s.k();
        typeFormula(s, "T tan");
        s.press(std::string("T= ") + c.from + " =");
        s.press(std::string("T= ") + c.to + " =");
        // The analysis ran: tan's bounds and its pole at 90 degrees.
        EXPECT_EQ(k.solver.DomainTable.lower(), -1e4) << c.from;
        bool pole = false;
        for (int r = calc::domain::FirstPointRow; r < calc::domain::Rows; ++r)
            pole = pole || (k.solver.DomainTable.inUse(r) && k.solver.DomainTable(r, calc::domain::col::Point) == 90);
        EXPECT_TRUE(pole) << c.from;
        const auto& row = k.engine.state().EntryTable[1];
        EXPECT_EQ(row[column::AnswerCount], c.root ? 1 : 0) << c.from;
        if (c.root) {
            EXPECT_EQ(row[1].number(), *c.root) << c.from;
        }
        EXPECT_EQ(s.messages(), std::vector<std::string>{}) << c.from;
    }
}

TEST(AutomaticSolve, TheRootGoesToTheFirstFreeMemoryAndTheDisplayKeepsF)
{
    Session s;
    auto& k = s.k();
    s.press("5");
    storeInMemory(s, 1);
    s.press("CA 7");
    storeInMemory(s, 2);
    s.press("CA");
    typeFormula(s, "T - 2");
    s.press("T= 1 = T= 3 =");
    EXPECT_EQ(k.engine.state().Memories[1], 5.0);
    EXPECT_EQ(k.engine.state().Memories[2], 7.0);
    EXPECT_EQ(k.engine.state().Memories[3], 2.0);
    EXPECT_EQ(s.formula(), " 3 - 2 =" + std::string(19, ' ') + " T - 2 = 0 :   Ans T  at Mem  # 3");
    EXPECT_EQ(k.solver.AnswerCaption, s.formula());
    EXPECT_EQ(s.display(), "1");  // f at the new T
    EXPECT_EQ(k.MMMin[3].Caption(), "3");
    EXPECT_EQ(k.MMMout[3].Caption(), "2");
    EXPECT_EQ(s.messages(), std::vector<std::string>{});
}

TEST(AutomaticSolve, WithEveryMemoryTakenTheRootIsNamedInTheCaptionAlone)
{
    Session s;
    auto& k = s.k();
    s.press("7");
    for (int m = 1; m <= 33; ++m)
        storeInMemory(s, m);
    s.press("CA");
    typeFormula(s, "T - 2");
    s.press("T= 1 = T= 3 =");
    EXPECT_EQ(memories(k), std::vector<double>(33, 7));
    EXPECT_EQ(s.formula(), " 3 - 2 =" + std::string(19, ' ') + " T - 2 = 0 :   Ans T = 2");
    EXPECT_EQ(k.engine.state().EntryTable[1][column::AnswerCount], 1);
    EXPECT_EQ(k.engine.state().EntryTable[1][1], 2.0);
    EXPECT_EQ(s.messages(), std::vector<std::string>{});
}

// sin T in degrees from 170 in steps of 180: each new T brackets the next multiple of 180.
// Every solve registers its root in the next memory; the entry keeps eleven, f being 0 at all of
// them and a later answer going before an equal one.
TEST(AutomaticSolve, TwelveSolvesInARowEachRegisterTheirRoot)
{
    Session s;
    auto& k = s.k();
    typeFormula(s, "T sin");
    s.press("T= 170 =");
    for (int i = 1; i <= 12; ++i) {
        s.press("T= " + std::to_string(170 + 180 * i) + " =");
        EXPECT_EQ(k.engine.state().Memories[static_cast<size_t>(i)], 180.0 * i) << i;
    }
    const auto& row = k.engine.state().EntryTable[1];
    EXPECT_EQ(row[column::AnswerCount], 11);
    for (int j = 1; j <= 11; ++j) {
        EXPECT_EQ(row[static_cast<size_t>(2 * j - 1)], 180.0 * (13 - j)) << j;
        EXPECT_EQ(row[static_cast<size_t>(2 * j)], 0.0) << j;
    }
    EXPECT_EQ(s.messages(), std::vector<std::string>{});
}

TEST(AutomaticSolve, SolvingTheSameRootAgainStoresNoSecondAnswer)
{
    Session s;
    auto& k = s.k();
    typeFormula(s, "T - 2");
    s.press("T= 1 = T= 3 = T= 1 =");
    EXPECT_EQ(k.engine.state().EntryTable[1][column::AnswerCount], 1);
    EXPECT_TRUE(k.solver.AnswerDup);
    // A new solve: the root goes to a memory again.
    EXPECT_EQ(k.engine.state().Memories[1], 2.0);
    EXPECT_EQ(k.engine.state().Memories[2], 2.0);
}

// The solve runs silently; afterwards the entry is complete again, also when reviewed anew, and
// takes its next T as before.
TEST(AutomaticSolve, TheEntryReviewedAgainStillEvaluatesItsNextT)
{
    Session s;
    auto& k = s.k();
    typeFormula(s, "T - 2");
    s.press("T= 1 = T= 3 =");
    s.d.scroll(k.ScrForm, 0);
    s.d.scroll(k.ScrForm, 1);
    EXPECT_EQ(k.engine.state().EqnState, calc::eqn::Complete);
    s.press("T= 5 =");
    EXPECT_EQ(s.display(), "3");
    EXPECT_EQ(s.messages(), std::vector<std::string>{});
}

// ---- The registry of a solve ----

// Roots handed to the registry one after another in one solve, as the march does, and placed
// when the solve ends: the first row of free memories long enough takes them all; without one,
// the free memories take them in turn and the caption names each.
TEST(AnswerRegistry, ASolvesRootsTakeARowOfFreeMemoriesAndAtMostTwentyThree)
{
    const struct {
        const char* name;
        std::vector<int> filled;  // by the user, with 5
        std::vector<int> taken;   // by the 23 roots, in order
        std::string named;
    } cases[] = {
        {"memories 2 and 4", {2, 4}, {}, "5"},
        {"memories 2, 4 and 20", {2, 4, 20}, {1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26},
         "1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26"},
    };
    for (const auto& c : cases) {
        Session s;
        auto& k = s.k();
        s.press("5");
        for (const int m : c.filled)
            storeInMemory(s, m);
        s.press("CA");
        typeFormula(s, "T - 2");
        const auto registerRoot = [&](double t) {
            k.solver.RootT = t;
            k.solver.RootY = 0;
            k.solver.Phase = SolvePhase::RootFound;
            k.writeAnswer();
            k.countAnswer();
        };
        registerRoot(10);
        registerRoot(20);
        registerRoot(20);  // the same root again counts once
        registerRoot(30);
        EXPECT_EQ(k.solver.AnswerCount, 3) << c.name;
        // Nothing is stored before the solve ends.
        std::vector<double> before(33, 0.0);
        for (const int m : c.filled)
            before[static_cast<size_t>(m - 1)] = 5;
        EXPECT_EQ(memories(k), before) << c.name;
        for (int i = 4; i <= 30; ++i)
            registerRoot(10.0 * i);
        EXPECT_EQ(k.solver.AnswerCount, 23) << c.name;
        k.placeAnswers();
        std::vector<int> taken = c.taken;
        if (taken.empty())
            for (int m = 5; m <= 27; ++m)
                taken.push_back(m);
        std::vector<double> expected = before;
        for (size_t i = 0; i < taken.size(); ++i)
            expected[static_cast<size_t>(taken[i] - 1)] = 10.0 * static_cast<double>(i + 1);
        EXPECT_EQ(memories(k), expected) << c.name;
        EXPECT_EQ(s.formula(), " T - 2 = 0 :   Ans T  from Mem  # " + c.named) << c.name;
        EXPECT_EQ(k.engine.state().EntryTable[1][column::AnswerCount], 11) << c.name;
        EXPECT_EQ(s.messages(), std::vector<std::string>{}) << c.name;
    }
}

}  // namespace
