// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The root march on plain functions (its steps, stops and counters, the turning point, the
// poles and the bounds), and the "solve" key on formulas typed with the keys: the roots in the
// memories and the caption, the refusals and the busy Back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "calc/solver/root_march.h"
#include "calc_keys.h"
#include "support/engine_access.h"

namespace {

using calc::MarchState;
using calc::RootMarch;
using calctest::Session;
namespace column = calc::column;
namespace domain = calc::domain;

using Function = std::function<std::optional<double>(double)>;

const double Pi = std::acos(-1.0L);

Function plain(double (*f)(double))
{
    return [f](double t) { return std::optional<double>(f(t)); };
}

// One solve of a plain function: the roots registered in order and every T evaluated.
struct Solve {
    MarchState s;
    domain::Table table;
    int16_t domainErrors = 0;
    std::vector<double> roots;
    std::vector<double> visited;
    int evaluations = 0;
    bool started = false;
    RootMarch::End end = RootMarch::End::Steps;  // of the last direction

    Solve(const Function& f, double from, bool bounded = false)
    {
        RootMarch m = march(f);
        started = bounded ? m.solveDomain(from) : m.solveUpDown(from);
        evaluations = m.evaluations();
        end = m.lastEnd();
    }
    Solve(const Function& f, double from, const domain::Table& t) : table(t)
    {
        RootMarch m = march(f);
        started = m.solveDomain(from);
        evaluations = m.evaluations();
        end = m.lastEnd();
    }
    RootMarch march(const Function& f)
    {
        calc::MarchHooks hooks;
        hooks.count = [this] {
            roots.push_back(s.RootT);
            s.resetPhase();
        };
        return RootMarch(
            s,
            [this, f](double t) {
                visited.push_back(t);
                return f(t);
            },
            table, domainErrors, hooks);
    }
    bool visitedBetween(double lo, double hi) const
    {
        return std::any_of(visited.begin(), visited.end(), [&](double t) { return lo <= t && t <= hi; });
    }
};

void expectRoots(const std::vector<double>& found, const std::vector<double>& expected, double tolerance,
                 const std::string& where)
{
    ASSERT_EQ(found.size(), expected.size()) << where;
    for (size_t i = 0; i < found.size(); ++i)
        EXPECT_NEAR(found[i], expected[i], tolerance) << where << ", root " << i + 1;
}

// The march just past 1 in steps of 0.01, flat at 3 ahead, nothing counted yet.
void placeAfterOne(MarchState& s, const Function& f)
{
    s.TraceStep = 0.01;
    s.TraceBackT = 0.997;
    s.TraceBackY = *f(0.997);
    s.TracePrevT = 1.007;
    s.TracePrevY = 3;
    s.TraceNextT = 1.017;
    s.TraceNextY = 3;
    s.resetPhase();
    s.ModeCount = s.CrossCount = s.BreakCount = 0;
    s.PrecisionRuns = 0;
}

// ---- The march on plain functions ----

TEST(RootMarch, FindsRootsUpwardThenDownwardAtMostThreeEachWay)
{
    const struct {
        const char* name;
        Function f;
        double from;
        std::vector<double> roots;
    } cases[] = {
        // The start value is a root: registered before the march, and neither way again.
        {"T - 1 from 1", plain([](double t) { return t - 1; }), 1, {1}},
        {"T - 2 from 1", plain([](double t) { return t - 2; }), 1, {2}},
        {"T² - 2 from 1", plain([](double t) { return t * t - 2; }), 1, {std::sqrt(2.0), -std::sqrt(2.0)}},
        // sin has a root every π: three up (4π is not reached), three down.
        {"sin T from 0.5", plain([](double t) { return std::sin(t); }), 0.5,
         {Pi, 2 * Pi, 3 * Pi, 0, -Pi, -2 * Pi}},
        // f touches 0 at 5 without changing sign: the turning point gives it.
        {"(T - 5)² from 1", plain([](double t) { return (t - 5) * (t - 5); }), 1, {5}},
        {"T² + 1 from 0", plain([](double t) { return t * t + 1; }), 0, {}},
    };
    for (const auto& c : cases) {
        Solve run(c.f, c.from);
        EXPECT_TRUE(run.started) << c.name;
        expectRoots(run.roots, c.roots, 1e-9, c.name);
        for (double r : run.roots)
            EXPECT_TRUE(std::isfinite(r)) << c.name;
    }
}

TEST(RootMarch, ADirectionWithoutRootEndsAfter240StepsAndTheStepRestartsAfterARoot)
{
    struct Step {
        int count;
        double length;
    };
    std::vector<Step> steps;
    MarchState s;
    domain::Table table;
    int16_t errors = 0;
    calc::MarchHooks hooks;
    hooks.progress = [&](int n) { steps.push_back({n, s.TraceNextT - s.TracePrevT}); };
    RootMarch m(s, plain([](double t) { return t - 2; }), table, errors, hooks);
    ASSERT_TRUE(m.solveUpDown(1));
    EXPECT_EQ(m.lastEnd(), RootMarch::End::Steps);  // the downward march
    EXPECT_EQ(s.TraceCount, 240);
    // Each step is 1.08 times the one before, from 0.01 at the start of a direction and
    // again after the root at 2.
    int restarts = 0;
    for (const Step& step : steps) {
        EXPECT_NEAR(std::abs(step.length), 0.01 * std::pow(1.08, step.count - 1), 1e-9 * std::abs(step.length))
            << step.count;
        restarts += step.count == 1;
    }
    EXPECT_EQ(restarts, 1);
    // The count shown runs to 239 in each direction.
    EXPECT_EQ(std::count_if(steps.begin(), steps.end(), [](const Step& st) { return st.count == 239; }), 2);
}

TEST(RootMarch, OnABoundedDomainTheStepIsAQuarteredDistanceAndTheBoundEndsTheDirection)
{
    domain::Table table;
    table.write(10, {0, 2});
    table.merge();
    Solve run(plain([](double t) { return t - 3; }), 1, table);
    ASSERT_GE(run.visited.size(), 2U);
    EXPECT_EQ(run.visited[1], 1 + 0.0009765625);  // (2 - 1) / 4^5
    EXPECT_TRUE(std::all_of(run.visited.begin(), run.visited.end(), [](double t) { return 0 <= t && t <= 2; }));
    EXPECT_EQ(std::count(run.visited.begin(), run.visited.end(), 2.0), 1);
    EXPECT_EQ(std::count(run.visited.begin(), run.visited.end(), 0.0), 1);
    EXPECT_EQ(run.end, RootMarch::End::OnBound);
    EXPECT_TRUE(run.roots.empty());
}

// Where the downward direction, the last of a solve, ends and why; and the roots it leaves.
TEST(RootMarch, EachDirectionEndsForOneReason)
{
    // The march's points from 1 down: T(1) = 1 - 0.01 and each step 1.08 times the last.
    std::vector<double> down{1, 1 - 0.01};
    for (int count = 1; count < RootMarch::MaxSteps; ++count)
        down.push_back(down.back() - 0.01 * std::pow(1.08, count));
    // A root between the points of steps 238 and 239, the direction's last.
    const double late = (down[238] + down[239]) / 2;
    domain::Table zeroToTwo;
    zeroToTwo.write(10, {0, 2});
    zeroToTwo.merge();
    const domain::Table none;
    const struct {
        const char* name;
        Function f;
        double from;
        domain::Table table;
        RootMarch::End end;
        size_t roots;
    } cases[] = {
        {"T - 2 from 1", plain([](double t) { return t - 2; }), 1, none, RootMarch::End::Steps, 1},
        {"e^(T²) from 0", plain([](double t) { return std::exp(t * t); }), 0, none, RootMarch::End::FarValue, 0},
        // 0, -π and -2π: three roots end the direction.
        {"sin T from 0.5", plain([](double t) { return std::sin(t); }), 0.5, none, RootMarch::End::Registrations, 6},
        {"5 from 0", plain([](double) { return 5.0; }), 0, none, RootMarch::End::Flat, 0},
        // A jump at every multiple of π and no root: the eighth bisection ends it.
        {"sin T / |sin T| + T / 1000 from 0.5",
         plain([](double t) { return std::sin(t) / std::abs(std::sin(t)) + t / 1000; }), 0.5, none,
         RootMarch::End::Counters, 0},
        {"T - 3 on [0, 2] from 1", plain([](double t) { return t - 3; }), 1, zeroToTwo, RootMarch::End::OnBound, 0},
        {"T - late from 1", [late](double t) { return std::optional<double>(t - late); }, 1, none,
         RootMarch::End::LateCrossing, 0},
    };
    for (const auto& c : cases) {
        const Solve run = c.table.bounded() ? Solve(c.f, c.from, c.table) : Solve(c.f, c.from);
        EXPECT_TRUE(run.started) << c.name;
        EXPECT_EQ(run.end, c.end) << c.name;
        EXPECT_EQ(run.roots.size(), c.roots) << c.name;
    }
}

TEST(RootMarch, APoleIsSteppedOverAndItsChangeOfSignIsNoRoot)
{
    const Function reciprocal = [](double t) { return t == 0 ? std::nullopt : std::optional<double>(1 / t); };
    domain::Table table;
    table.write(10, {-domain::Far, domain::Far, 0});
    table.merge();
    Solve run(reciprocal, -1, table);
    EXPECT_TRUE(run.roots.empty());
    EXPECT_EQ(std::count(run.visited.begin(), run.visited.end(), 0.0), 0);
    EXPECT_EQ(std::count(run.visited.begin(), run.visited.end(), -1e-11), 1);  // just short of it
    EXPECT_EQ(std::count(run.visited.begin(), run.visited.end(), 5e-12), 1);   // and over it
    EXPECT_TRUE(run.visitedBetween(1, 1e6));
}

TEST(RootMarch, HugeOrFailingValuesEndOrSkipStepsWithoutARoot)
{
    const struct {
        const char* name;
        Function f;
        double highest;  // no point above this is evaluated
    } cases[] = {
        // |f| reaches 10^100 at T = 100: the upward direction ends there. Downward f only
        // comes near 0.
        {"10^T", plain([](double t) { return std::pow(10.0, t); }), 101},
        // Values beyond the doubles fail as a key that fails.
        {"infinite from 3", [](double t) { return std::optional<double>(t > 3 ? HUGE_VAL : t - 10); }, 2e7},
        {"not a number from 3",
         [](double t) { return std::optional<double>(t > 3 ? std::numeric_limits<double>::quiet_NaN() : t - 10); },
         2e7},
    };
    for (const auto& c : cases) {
        Solve run(c.f, 0);
        EXPECT_TRUE(std::none_of(run.roots.begin(), run.roots.end(), [](double r) { return !(r < 0); })) << c.name;
        const double highest = *std::max_element(run.visited.begin(), run.visited.end());
        EXPECT_LT(highest, c.highest) << c.name;
    }
}

TEST(RootMarch, AStartValueWhereFFailsStartsNoMarch)
{
    Solve run([](double t) { return t < 0 ? std::nullopt : std::optional<double>(std::log(t)); }, -1);
    EXPECT_FALSE(run.started);
    EXPECT_EQ(run.visited, std::vector<double>{-1});
    EXPECT_TRUE(run.roots.empty());
}

// A valley of |f| that does not reach 0, its points symmetric about 0 (no relative width to
// divide by): the search reads no more than its passes allow and leaves no root.
TEST(TurningPoint, AValleyAboveZeroLeavesNoRootAlsoSymmetricAboutZero)
{
    Solve run(plain([](double t) { return t * t + 1; }), 0);  // only for its table and counter
    MarchState& s = run.s;
    s.TraceBackT = -1;
    s.TraceBackY = 2;
    s.TracePrevT = 0;
    s.TracePrevY = 1;
    s.TraceNextT = 1;
    s.TraceNextY = 2;
    s.resetPhase();
    s.RootT = 7;
    run.visited.clear();
    RootMarch m = run.march(plain([](double t) { return t * t + 1; }));
    m.turningPoint();
    EXPECT_FALSE(run.visited.empty());
    EXPECT_LE(run.visited.size(), static_cast<size_t>(2 * RootMarch::MaxTurnPasses));
    EXPECT_EQ(s.Phase, calc::SolvePhase::Searching);
    EXPECT_EQ(s.RootT, 7);
}

TEST(Continuation, TheMarchPointsComeBackAndTheEighthReturnsAtOnce)
{
    Solve run(plain([](double t) { return t * t + 1; }), 0);
    MarchState& s = run.s;
    s.TraceStep = 0.01;
    s.TraceBackT = 3;
    s.TraceBackY = 4;
    s.TracePrevT = 3.01;
    s.TracePrevY = 4;
    s.TraceNextT = 3.02;
    s.TraceNextY = 4;
    s.resetPhase();
    s.ModeCount = 0;
    s.CrossCount = 0;
    s.BreakCount = 0;
    const Function flat = plain([](double) { return 4.0; });
    RootMarch m = run.march(flat);
    m.continueFlat();
    EXPECT_EQ(s.ModeCount, 1);
    EXPECT_EQ(s.TraceBackT, 3);
    EXPECT_EQ(s.TracePrevT, 3.01);
    EXPECT_EQ(s.TraceNextT, 3.02);
    EXPECT_EQ(s.TraceNextY, 4);
    EXPECT_GT(m.evaluations(), 0);

    s.ModeCount = 7;
    RootMarch eighth = run.march(flat);
    eighth.continueFlat();
    EXPECT_EQ(s.ModeCount, 8);
    EXPECT_EQ(eighth.evaluations(), 0);
}

// f falls towards 0 and turns back between the fine steps 1.000 and 1.001: the vertex of the
// parabola through the last three points is tried, and f is 0 there.
TEST(Continuation, AVertexWhereFIsZeroIsTheRoot)
{
    const double touch = 1.0004;
    const Function f = [touch](double t) {
        return std::optional<double>(std::abs(t - touch) < 1e-12 ? 0 : (t - touch) * (t - touch));
    };
    Solve run(plain([](double) { return 1.0; }), 0);
    MarchState& s = run.s;
    placeAfterOne(s, f);
    RootMarch m = run.march(f);
    m.continueFlat();
    EXPECT_EQ(s.Phase, calc::SolvePhase::RootFound);
    EXPECT_NEAR(s.RootT, touch, 1e-12);
    EXPECT_EQ(s.RootY, 0);
    // The march goes on from its own points.
    EXPECT_EQ(s.TraceBackT, 0.997);
    EXPECT_EQ(s.TracePrevT, 1.007);
    EXPECT_EQ(s.TraceNextT, 1.017);
}

// A fine step lands where f is 0: the root waits for the march's registration, and no further
// pass looks for it again.
TEST(Continuation, AZeroFoundEndsThePassesAndWaitsForTheMarch)
{
    const Function f = [](double t) { return std::optional<double>(std::abs(t - 1) < 1e-9 ? 0 : t - 1); };
    Solve run(plain([](double) { return 1.0; }), 0);
    MarchState& s = run.s;
    placeAfterOne(s, f);
    run.visited.clear();
    RootMarch m = run.march(f);
    m.continueFlat();
    EXPECT_EQ(s.Phase, calc::SolvePhase::RootFound);
    EXPECT_NEAR(s.RootT, 1, 1e-9);
    EXPECT_EQ(s.RootY, 0);
    EXPECT_EQ(run.visited.size(), 3U);  // 0.998, 0.999 and 1.000
}

// ---- The solve key on typed formulas ----

// f's real root by bisection in long double, from a bracket with a change of sign.
double bisected(long double (*f)(long double), long double a, long double b)
{
    for (int i = 0; i < 200; ++i) {
        const long double m = (a + b) / 2;
        ((f(m) < 0) == (f(a) < 0) ? a : b) = m;
    }
    return static_cast<double>((a + b) / 2);
}

TEST(SolveKey, FormulasTypedWithTheKeysGiveTheirRootsInTheMemoriesAndTheCaption)
{
    const double cubicRoot = bisected([](long double t) { return t * t * t - 2 * t - 5; }, 2, 3);
    const struct {
        const char* keys;
        const char* t;  // typed as the T value; empty: the start value 1 stays
        std::vector<double> roots;  // in the order found: the start value, up, then down
        double tolerance;
        bool degrees = false;
    } cases[] = {
        {"T - 1", "", {1}, 0},
        {"T - 2", "", {2}, 0},
        {"( T - 5 ) x2", "", {5}, 0},
        {"T x2 - 2", "", {std::sqrt(2.0), -std::sqrt(2.0)}, 1e-13},
        {"T x3 - 2 X T - 5", "", {cubicRoot}, 1e-13},
        {"( T - 1 ) X ( T - 2 ) X ( T - 3 )", "0.5", {1, 2, 3}, 0},
        {"T e^x - 5", "0", {static_cast<double>(std::log(5.0L))}, 1e-13},
        {"T sin - 0.5", "10", {30, 150, 390, -210, -330, -570}, 1e-9, true},
        {"T x2 + 1", "0", {}, 0},
        {"T e^x + 1", "0", {}, 0},  // f runs flat at 1 downward: the continuation finds nothing
    };
    for (const auto& c : cases) {
        Session s;
        auto& k = s.k();
        if (c.degrees)
            s.press("Deg");
        typeFormula(s, c.keys);
        if (*c.t)
            s.press(std::string("T= ") + c.t + " =");
        ASSERT_EQ(k.engine.state().EntryTable[1][column::AnswerCount], 0) << c.keys;  // no root from "=" yet
        EXPECT_EQ(s.press("solve"), calctest::Reach::Click) << c.keys;
        for (size_t i = 0; i < c.roots.size(); ++i)
            EXPECT_NEAR(k.engine.state().Memories[i + 1].number(), c.roots[i], c.tolerance) << c.keys << ", root " << i + 1;
        EXPECT_EQ(k.engine.state().Memories[c.roots.size() + 1], 0.0) << c.keys;
        EXPECT_EQ(k.engine.state().EntryTable[1][column::AnswerCount], static_cast<double>(c.roots.size())) << c.keys;
        const std::string text = k.engine.state().EntryText[1];
        if (c.roots.empty()) {
            // The formula line as the formula's "=" left it, then the verdict.
            EXPECT_EQ(s.formula(), text + " 0 :      find no answer ") << c.keys;
            EXPECT_EQ(s.display(), k.engine.state().EntryTable[1][column::EndDisplay].toString()) << c.keys;
        } else {
            EXPECT_EQ(s.formula(), text + " 0 :   Ans T  from Mem  # 1 : " + std::to_string(c.roots.size()) + " Ans.")
                << c.keys;
            EXPECT_EQ(s.display(), "0") << c.keys;
        }
        EXPECT_EQ(s.messages(), std::vector<std::string>{}) << c.keys;
        EXPECT_EQ(k.engine.state().EqnState, calc::eqn::Complete) << c.keys;
        EXPECT_EQ(k.engine.state().EntryTable[1][column::EqnState], calc::eqn::Complete) << c.keys;
        EXPECT_EQ(k.solver.AnswerCount, 0) << c.keys;
        EXPECT_TRUE(k.engine.state().Recording) << c.keys;
        EXPECT_EQ(k.cmdBack.Caption(), "Back") << c.keys;
        EXPECT_EQ(k.cmdBack.Width(), 795) << c.keys;
        EXPECT_EQ(k.cmdBack.BackColor(), 0xC0C0C0u) << c.keys;
    }
}

TEST(SolveKey, AcrossAPoleThereIsNoAnswerAndTheDisplayShowsFAtTheFormulasEnd)
{
    Session s;
    auto& k = s.k();
    typeFormula(s, "1 / T");
    s.press("T= 1 +/- =");  // f is -1 there
    s.press("solve");
    EXPECT_EQ(s.formula(), " 1 / T = 0 :      find no answer ");
    EXPECT_EQ(s.display(), "-1");
    EXPECT_EQ(k.engine.state().EntryTable[1][column::AnswerCount], 0);
    EXPECT_EQ(k.engine.state().Memories[1], 0.0);
    EXPECT_EQ(s.messages(), std::vector<std::string>{});
}

TEST(SolveKey, AStartValueWhereFFailsSaysSoWhileBackAsksToWait)
{
    Session s;
    auto& k = s.k();
    typeFormula(s, "T ln");
    s.press("T= 1 +/- =");
    s.d.dialogs.messages.clear();
    std::vector<std::string> backs;
    s.d.dialogs.whileOpen = [&](const ui::Message&) {
        backs.push_back(k.cmdBack.Caption() + " " + std::to_string(k.cmdBack.Width()));
        EXPECT_EQ(k.cmdBack.BackColor(), 0xC0FFC0u);
    };
    s.press("solve");
    EXPECT_EQ(s.messages(), std::vector<std::string>{"  Not work with Initial T value  - better adjust it !  "});
    EXPECT_EQ(s.d.dialogs.messages.at(0).title, " Orlenta");
    EXPECT_EQ(backs, std::vector<std::string>{"Pls Wait. 1800"});
    EXPECT_EQ(s.formula(), " T ln  = 0 :      find no answer ");
    EXPECT_EQ(k.cmdBack.Caption(), "Back");
    EXPECT_EQ(k.engine.state().EqnState, calc::eqn::Complete);
}

TEST(SolveKey, TheWorkingRowAndAnUnfinishedEntryAreRefused)
{
    const struct {
        const char* name;
        std::optional<int> storedState;  // of entry 1; none: the working row 33 is in view
        std::vector<std::string> messages;
    } cases[] = {
        {"row 33", std::nullopt, {"  Not Necessary at Demo "}},
        {"state 3", 3, {"  Indeterminate form Trouble  "}},
        {"state 2", 2, {}},
    };
    for (const auto& c : cases) {
        Session s;
        auto& k = s.k();
        typeFormula(s, "T - 2");
        if (c.storedState) {
            calctest::state(k.engine).EntryTable[1][column::EqnState] = *c.storedState;
        } else {
            s.press("Y=f(T) T");
            ASSERT_EQ(k.engine.state().EntryIndex, 33) << c.name;
            k.act([](calc::KeyEngine& e) { calctest::face(e).cmdTsolve.setEnabled(true); });  // as a demonstration curve leaves it
        }
        const std::string display = s.display(), formula = s.formula();
        s.press("solve");
        EXPECT_EQ(s.messages(), c.messages) << c.name;
        EXPECT_EQ(s.display(), display) << c.name;
        EXPECT_EQ(s.formula(), formula) << c.name;
        EXPECT_EQ(k.engine.state().Memories[1], 0.0) << c.name;
        EXPECT_EQ(k.engine.state().EntryTable[1][column::AnswerCount], 0) << c.name;
        EXPECT_EQ(k.cmdBack.Caption(), "Back") << c.name;
    }
}

// Solving again finds the same roots: the entry keeps each once, the solve counts them anew.
TEST(SolveKey, ASecondSolveStoresNoAnswerTwiceButCountsItsRoots)
{
    Session s;
    auto& k = s.k();
    typeFormula(s, "T x2 - 2");
    s.press("solve solve");
    EXPECT_EQ(k.engine.state().EntryTable[1][column::AnswerCount], 2);
    EXPECT_NEAR(k.engine.state().Memories[3].number(), std::sqrt(2.0), 1e-13);
    EXPECT_NEAR(k.engine.state().Memories[4].number(), -std::sqrt(2.0), 1e-13);
    EXPECT_EQ(s.formula(), k.engine.state().EntryText[1] + " 0 :   Ans T  from Mem  # 3 : 2 Ans.");
}

// Stores the display in memory m through its row of the memory list, as a user does.
void storeInMemory(Session& s, int m)
{
    const int top = m > 4 ? m - 4 : 0;
    s.d.scroll(s.k().scrMem, top);
    s.d.click(s.k().MMMin[static_cast<size_t>(m - top)]);
}

// Memories 1 to 33 holding `value` where `filled` says, 0 elsewhere.
std::vector<double> memoriesWith(const std::vector<int>& filled, double value)
{
    std::vector<double> m(34, 0.0);
    for (const int i : filled)
        m[static_cast<size_t>(i)] = value;
    return m;
}

std::vector<double> memoriesOf(calc::KavoCalc& k)
{
    std::vector<double> m(34, 0.0);
    for (size_t i = 1; i <= 33; ++i)
        m[i] = k.engine.state().Memories[i].number();
    return m;
}

const std::string FromMemFirst = " 0 :   Ans T  from Mem  # ";

// T² - T - 3.75 has the roots 2.5 (found upward from 1) and -1.5. The two go to the first two
// neighbouring memories that hold 0, the user's values stay, and the caption names where the
// roots went: the first memory where they are neighbours, each memory where they cannot be.
TEST(SolveKey, TheRootsGoToNeighbouringFreeMemoriesAndTheCaptionNamesThem)
{
    std::vector<int> evens, allButLast, all;
    for (int m = 2; m <= 32; m += 2)
        evens.push_back(m);
    for (int m = 1; m <= 32; ++m)
        allButLast.push_back(m);
    all = allButLast;
    all.push_back(33);
    const struct {
        const char* name;
        std::vector<int> filled;  // by the user, with 5
        std::vector<std::pair<int, double>> roots;  // memory, root
        std::string named;  // the caption after the formula
    } cases[] = {
        {"none filled", {}, {{1, 2.5}, {2, -1.5}}, FromMemFirst + "1 : 2 Ans."},
        {"memory 1", {1}, {{2, 2.5}, {3, -1.5}}, FromMemFirst + "2 : 2 Ans."},
        {"memory 2", {2}, {{3, 2.5}, {4, -1.5}}, FromMemFirst + "3 : 2 Ans."},
        {"memory 3", {3}, {{1, 2.5}, {2, -1.5}}, FromMemFirst + "1 : 2 Ans."},
        {"memories 2, 5 and 6", {2, 5, 6}, {{3, 2.5}, {4, -1.5}}, FromMemFirst + "3 : 2 Ans."},
        {"every even memory", evens, {{1, 2.5}, {3, -1.5}}, FromMemFirst + "1, 3 : 2 Ans."},
        {"all but 33", allButLast, {{33, 2.5}}, FromMemFirst + "33 : 2 Ans."},
        {"all", all, {}, " 0 :   Ans T = 2.5 : 2 Ans."},
    };
    for (const auto& c : cases) {
        Session s;
        auto& k = s.k();
        if (!c.filled.empty()) {
            s.press("5");
            for (const int m : c.filled)
                storeInMemory(s, m);
            s.press("CA");
        }
        typeFormula(s, "T X T - T - 3.75");
        s.press("solve");
        std::vector<double> expected = memoriesWith(c.filled, 5);
        for (const auto& [m, root] : c.roots)
            expected[static_cast<size_t>(m)] = root;
        EXPECT_EQ(memoriesOf(k), expected) << c.name;
        EXPECT_EQ(s.formula(), k.engine.state().EntryText[1] + c.named) << c.name;
        // The formula line and what the calculator keeps of it say the same.
        EXPECT_EQ(k.engine.state().FormulaText, s.formula()) << c.name;
        EXPECT_EQ(k.engine.state().EntryTable[1][column::AnswerCount], 2) << c.name;
        EXPECT_EQ(s.messages(), std::vector<std::string>{}) << c.name;
    }
}

// Solve after solve, each one's roots go to the next free neighbours; a memory the user fills
// in between stays his, and a solve of six roots looks past it for six free memories.
TEST(SolveKey, RepeatedSolvesFillTheNextFreeNeighboursAndSayWhere)
{
    Session s;
    auto& k = s.k();
    typeFormula(s, "T X T - T - 3.75");
    const std::string quadratic = k.engine.state().EntryText[1];
    std::vector<double> expected(34, 0.0);
    const auto solveQuadratic = [&](int first) {
        s.press("solve");
        expected[static_cast<size_t>(first)] = 2.5;
        expected[static_cast<size_t>(first + 1)] = -1.5;
        EXPECT_EQ(memoriesOf(k), expected) << first;
        EXPECT_EQ(s.formula(), quadratic + FromMemFirst + std::to_string(first) + " : 2 Ans.") << first;
        EXPECT_EQ(k.engine.state().FormulaText, s.formula()) << first;
    };
    solveQuadratic(1);
    solveQuadratic(3);
    s.press("CA 9");
    storeInMemory(s, 6);
    s.press("CA");
    expected[6] = 9;
    // The entry reviewed again, as the user comes back to it.
    s.d.scroll(k.ScrForm, 0);
    s.d.scroll(k.ScrForm, 1);
    solveQuadratic(7);
    // sin T in degrees from 10: 30, 150, 390 upward, -210, -330, -570 downward.
    s.press("Deg Y=f(T) T sin - 0.5 = T= 10 =");
    s.press("solve");
    const double sines[] = {30, 150, 390, -210, -330, -570};
    for (size_t i = 0; i < 6; ++i)
        expected[9 + i] = sines[i];
    const std::vector<double> found = memoriesOf(k);
    ASSERT_EQ(found.size(), expected.size());
    for (size_t m = 1; m <= 33; ++m)
        EXPECT_NEAR(found[m], expected[m], 1e-9) << "memory " << m;
    EXPECT_EQ(s.formula(), k.engine.state().EntryText[1] + FromMemFirst + "9 : 6 Ans.");
    EXPECT_EQ(k.engine.state().FormulaText, s.formula());
    EXPECT_EQ(s.messages(), std::vector<std::string>{});
}

}  // namespace

// A logarithm refused in a silent evaluation counts for the march, whose direction ends at the
// seventh, while the user's own count stays as it was.
TEST(SolveKey, ALogarithmRefusedInAnEvaluationCountsForTheMarch)
{
    Session s;
    auto& k = s.k();
    typeFormula(s, "T LogxY 2");
    const int16_t own = k.engine.state().DomainErrorCount;
    k.solver.MarchDomainErrors = 0;
    EXPECT_FALSE(k.evaluate(1, -1).has_value());  // a base below 0
    EXPECT_FALSE(k.evaluate(1, 1).has_value());   // and the base 1
    ASSERT_TRUE(k.evaluate(1, 4).has_value());
    EXPECT_DOUBLE_EQ(*k.evaluate(1, 4), 0.5);
    EXPECT_EQ(k.solver.MarchDomainErrors, 2);
    EXPECT_EQ(k.engine.state().DomainErrorCount, own);
}
