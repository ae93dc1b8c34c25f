// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whatever formula a user builds with the keys, the solve, the graph page and the aids end
// within the replays of the formula that their own limits allow, under the busy sign where they
// take long, with a number on the display, roots where f is 0 or changes sign, and the user's
// saved formulas and memories as the command must leave them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/assist/aid_math.h"
#include "calc/solver/graph_tracer.h"
#include "calc/solver/root_march.h"
#include "calc_keys.h"
#include "support/engine_access.h"
#include "support/seeds.h"
#include "support/uniform.h"

namespace {

using calc::KavoCalc;
using calc::RootMarch;
using calc::RootRefiner;
using calctest::Session;
namespace column = calc::column;
namespace domain = calc::domain;

// ---- The bounds, from the commands' own limits ----

// The domain analysis replays parts of the log: per code at most the six exponent probes, the
// eight base probes and two replays of each of two bracketed arguments (a power or a root;
// every other restricted key needs fewer).
constexpr long DomainReplaysPerCode = 6 + 2 + 8 + 2;
long domainBound(long codes) { return DomainReplaysPerCode * codes; }

// The refiner: a polish scans each side, then reads its middle; a bisection reads its midpoints,
// a last point and polishes at most twice.
constexpr long Polish = 2L * RootRefiner::MaxScan + 1;
constexpr long Bisection = RootRefiner::MaxMidpoints + 1 + 2 * Polish;
constexpr long Finish = 5 + 1;     // the rounding's five probes, then f at 0
constexpr long Registration = Finish + 5;  // finished, then rounded again when counted
constexpr long PointRows = domain::Rows - domain::FirstPointRow;  // each may step the march over itself
constexpr long RootCheck = RootRefiner::MaxRootCheck;  // a small value judged at f's scale
// Each pass reads two points and may judge one; the narrowed bottom is judged once more. Its
// bisections count with the others.
constexpr long TurnSearch = 2 * RootMarch::MaxTurnPasses * (1 + RootCheck) + RootCheck;
constexpr long ShortenedPolishes = 24;  // one per character of T's text beyond the fifth

// One step of the march or of a continuation: its point, the points stepped over, a small value
// judged, a polish or a registration, a turning-point search, the edge before a pole.
constexpr long MarchStep = 1 + PointRows + RootCheck + Polish + Registration + TurnSearch + RootMarch::MaxEdgePasses;
// A step of a continuation may also try a vertex and shorten T.
constexpr long ModeStep = MarchStep + 1 + ShortenedPolishes * Polish;
// The steps of a continuation pass are at most MaxModeSteps - 1.
constexpr long Continuation = RootMarch::MaxModePasses * (RootMarch::MaxModeSteps - 1) * ModeStep + 1;
// A direction: f behind the start, up to MaxSteps steps before each of its registrations and
// each look again from a long turn's back point, its bisections and its continuations.
constexpr long Direction = 1 + long{RootMarch::MaxSteps} * (RootMarch::MaxRegistrations + RootMarch::MaxBackUps) * MarchStep +
                           RootRefiner::MaxCrossings * Bisection + RootMarch::MaxModes * Continuation;

long solveBound(long codes) { return domainBound(codes) + 1 + Registration + 2 * Direction; }

// "=" after a new T: f there, a small value judged, the domain and a bisection with its registration.
long equalsBound(long codes) { return 2 * (domainBound(codes) + 1) + RootCheck + Bisection + Polish + Registration; }

// A drawing: each direction analyses the domain, evaluates its start and takes its steps; the
// unit circle is drawn in two passes.
long drawingBound(long codes, bool circle)
{
    return (circle ? 2 : 1) * 2 * (domainBound(codes) + 1 + calc::trace::StepLimit);
}
// Opening the page analyses the domain once more before it draws.
long graphBound(long codes) { return domainBound(codes) + drawingBound(codes, true); }

// The set-up (the domain and both ends), the recognition (five fixed points and 18 samples)
// and the numeric method of the aid.
constexpr long Recognition = 5 + 18;
long aidBound(long codes, long numeric) { return domainBound(codes) + 2 + Recognition + numeric; }
constexpr long Simpson = 2L * calc::aid::SimpsonPanels + 1;
constexpr long Chords = calc::aid::ChordSteps + 1;
constexpr long Extremes = calc::aid::ExtremeSteps - 1 + 2 * 3 * calc::aid::RefineRounds +
                          2 * 2 * calc::aid::CentringSteps;

// ---- A continuation that turns back every few steps ----

// f falls slowly and, every eight fine steps, rises for one step by less than it fell over the
// two before. Each such turn after the fourth step of a pass backs up and restarts the pass's
// step count, and the step after the back-up sees no turn: the pass walked on for ever.
TEST(BoundedContinuation, TurnsThatBackUpEndThePassAfterItsStepsAsAnyPass)
{
    // A pass's steps, each its point and a vertex, in every pass; the closing check.
    const long limit = RootMarch::MaxModePasses * (RootMarch::MaxModeSteps - 1) * 2L + 1;
    const auto bumps = [](double t) { return 2 - 1e-6 * t + (std::fmod(t, 0.008) < 0.001 ? 1.5e-9 : 0); };
    for (double from : {1.0, 1.00123, 2.5, 7.0}) {
        calc::MarchState s;
        domain::Table table;
        int16_t errors = 0;
        long evaluations = 0;
        const calc::Evaluation f = [&](double t) {
            // Far more than the passes may make: the continuation would go on for ever.
            if (++evaluations > 1000 * limit)
                throw std::runtime_error("the continuation does not end");
            return std::optional<double>(bumps(t));
        };
        s.TraceStep = 0.01;
        s.TraceBackT = from;
        s.TraceBackY = bumps(from);
        s.TracePrevT = s.TraceNextT = from + 0.01;
        s.TracePrevY = s.TraceNextY = bumps(from + 0.01);
        RootMarch m(s, f, table, errors);
        ASSERT_NO_THROW(m.continueFlat()) << from;
        EXPECT_LE(evaluations, limit) << from;
        EXPECT_EQ(s.ModeCount, 1) << from;
        // The march's points come back.
        EXPECT_EQ(s.TraceBackT, from);
        EXPECT_EQ(s.TracePrevT, from + 0.01);
    }
}

// ---- A turning point far out ----

// Far out the march's steps are long, and a turning-point search narrows its bracket to the
// relative width of 10^-10 while the bracket is still wider than the valley test looks at: a
// point where f stays far from 0 is no root for that.
TEST(BoundedTurningPoint, AValleyFarOutThatDoesNotReachZeroIsNoRoot)
{
    const struct {
        const char* name;
        std::function<double(double)> f;
    } cases[] = {
        {"-2 - sin T", [](double t) { return -2 - std::sin(t); }},
        {"sin² T + 1", [](double t) { return std::sin(t) * std::sin(t) + 1; }},
        {"cos T + 1.5", [](double t) { return std::cos(t) + 1.5; }},
    };
    for (const auto& c : cases) {
        calc::MarchState s;
        domain::Table table;
        int16_t errors = 0;
        std::vector<double> roots;
        calc::MarchHooks hooks;
        hooks.count = [&] {
            roots.push_back(s.RootT);
            s.resetPhase();
        };
        RootMarch m(s, [&](double t) { return std::optional<double>(c.f(t)); }, table, errors, hooks);
        ASSERT_TRUE(m.solveUpDown(0)) << c.name;
        for (double r : roots)
            ADD_FAILURE() << c.name << ": a root at " << r << ", where f is " << c.f(r);
    }
}

// A valley that touches 0 far out is still found there.
TEST(BoundedTurningPoint, AValleyThatTouchesZeroFarOutIsARoot)
{
    calc::MarchState s;
    domain::Table table;
    int16_t errors = 0;
    std::vector<double> roots;
    calc::MarchHooks hooks;
    hooks.count = [&] {
        roots.push_back(s.RootT);
        s.resetPhase();
    };
    const double touch = 123456.789;
    RootMarch m(s, [&](double t) { return std::optional<double>((t - touch) * (t - touch)); }, table, errors, hooks);
    ASSERT_TRUE(m.solveUpDown(1));
    ASSERT_EQ(roots.size(), 1U);
    EXPECT_NEAR(roots[0], touch, 1e-4);
}

// ---- The solve of "=" ----

// A new T where f is below 10^-13 starts a polish of up to 6,667 replays, and one where f
// changed sign a bisection: on a formula as long as the log holds that keeps the window
// longer than a second, so both run under the busy sign.
TEST(BoundedEquals, ThePolishAndTheBisectionOfANewTRunUnderTheBusySign)
{
    const struct {
        const char* formula;
        const char* tValues;
        long atLeast;  // replays under the busy sign
    } cases[] = {
        // f touches 0 at 1.5 within its values' noise: the check, the polish and the finishing
        // read dozens of values.
        {"T x2 - 3 X T + 2.25", "T= 1.5000001 =", 30},
        {"T x2 - 5", "T= 3 = T= 2 =", 30},
    };
    for (const auto& c : cases) {
        Session s;
        auto& k = s.k();
        calctest::typeFormula(s, c.formula);
        long plain = 0, busy = 0;
        k.onFormulaReplay = [&] { ++(k.cmdBack.Caption() == "Back" ? plain : busy); };
        s.press(c.tValues);
        EXPECT_GE(busy, c.atLeast) << c.formula;
        // f at each new T, and the rounding of a root found there, run before.
        EXPECT_LE(plain, 2 * (1 + Registration)) << c.formula;
        EXPECT_EQ(k.cmdBack.Caption(), "Back") << c.formula;
        EXPECT_EQ(k.cmdBack.Width(), 795) << c.formula;
    }
}

// ---- The random user ----

// What a formula is built from: operands, keys that take the display as their operand (Hyp and
// Arc before a trigonometric key), operators between two operands; and any key now and then.
const std::vector<std::string> Functions = {
    "x2", "x3", "sqrt", "cbrt", "1/x", "e^x", "10^x", "ln", "log", "n!", "sin", "cos", "tan", "ctn", "sec", "csc",
    "Hyp sin", "Hyp cos", "Hyp tan", "Hyp ctn", "Hyp sec", "Hyp csc", "Arc sin", "Arc cos", "Arc tan", "Arc ctn",
    "Arc sec", "Arc csc", "Hyp Arc sin", "Hyp Arc cos", "Hyp Arc tan", "Hyp Arc sec", "+/-", "%", "sqrt(1-x2)",
    "sqrt(1+x2)", "area",
};
const std::vector<std::string> Operators = {"+", "+", "-", "-", "X", "X", "/", "/", "x^y", "x^y", "root", "LogxY",
                                            "nCr", "nPr", "from", "to"};
const std::vector<std::string> AnyKeys = {"T", "0", "7", ".", "+/-", "exp", "+", "/", "x^y", "(", ")", "Del", "CE",
                                          "Deg", "Rad", "D<>R", "pi", "Hyp", "Arc", "sin", "1/x"};

// Constants a user may type: huge, tiny, negative.
const std::vector<std::string> Constants = {
    "9.9 exp 300", "1 exp 299 +/-", "1 exp 15", "4 exp 99 +/-", "171", "36000", "1 exp 308",
    "0.000001", "65536", "2 +/-", "0.5", "3", "10", "1.0000001", "pi",
};

// Values of T and of the memories: ordinary ones, and ones at the edge of the doubles.
const std::vector<std::string> Values = {
    "0", "1", "2 +/-", "0.5", "3.1416", "100", "1000000 +/-", "1 exp 300", "1 exp 300 +/-", "1 exp 20 +/-",
    "2.5 exp 17", "7", "1.0000001", "90", "1 exp 9 +/-", "1 exp 308", "1 exp 308 +/-", "1.7 exp 308 +/-",
};

struct Snapshot {
    std::vector<numeric::Variant> memories;
    std::vector<std::vector<numeric::Variant>> logs;  // the key codes of each entry row
    std::vector<std::string> texts;
    bool degrees;

    explicit Snapshot(KavoCalc& k) : degrees(k.engine.state().DegreeMode)
    {
        for (int m = 1; m <= calc::MemoryCount; ++m)
            memories.push_back(k.engine.state().Memories[static_cast<size_t>(m)]);
        for (size_t r = 1; r < calc::WorkingRow; ++r) {
            logs.emplace_back(k.engine.state().EntryTable[r].begin() + column::Log, k.engine.state().EntryTable[r].end());
            logs.back().push_back(k.engine.state().EntryTable[r][column::LastCode]);
            texts.push_back(k.engine.state().EntryText[r]);
        }
    }
};

class Bounded : public testsupport::Seeded<> {
protected:
    static constexpr long LongFormula = 100;  // codes
    static constexpr long Unlimited = 1L << 40;

    void SetUp() override
    {
        limit = Unlimited;
        rng.seed(GetParam());
        k().onFormulaReplay = [this] {
            ++replays;
            if (k().cmdBack.Caption() != "Back")
                ++busyReplays;
            if (--limit < 0)
                throw std::runtime_error("a command passed its bound");
        };
    }

    KavoCalc& k() { return s.k(); }
    size_t pick(size_t n) { return testsupport::uniformInt<size_t>(rng, 0, n - 1); }
    bool chance(int percent) { return static_cast<int>(pick(100)) < percent; }
    template <class T>
    const T& any(const std::vector<T>& v) { return v[pick(v.size())]; }

    // Presses a key as a mouse would: only when it is in view and enabled.
    bool click(const std::string& name)
    {
        const calctest::Key key = calctest::findKey(k(), name);
        if (!key.button || !key.button->reachable() || !calctest::inView(*key.button))
            return false;
        ui::input::click(*key.button);
        return true;
    }
    bool click(ui::Button& b)
    {
        if (!b.reachable())
            return false;
        ui::input::click(b);
        return true;
    }
    void clickAll(const std::string& keys)
    {
        for (const std::string& key : calctest::keyList(keys))
            click(key);
    }

    // Operands, each maybe a bracket and maybe taken through functions, joined by operators;
    // now and then any key in between.
    std::string randomFormula(int depth)
    {
        std::string keys;
        const size_t terms = 1 + pick(depth == 0 ? 5 : 3);
        for (size_t i = 0; i < terms; ++i) {
            if (depth < 3 && chance(20))
                keys += " ( " + randomFormula(depth + 1) + " )";
            else
                keys += " " + (chance(55) ? std::string("T") : any(Constants));
            while (chance(35))
                keys += " " + any(Functions);
            if (chance(5))
                keys += " " + any(AnyKeys);
            if (i + 1 < terms)
                keys += " " + any(Operators);
        }
        return keys;
    }

    // A formula typed in the equation panel and ended with "=", now and then in degrees, now and
    // then up to the key log's capacity, which the calculator refuses with its message.
    void typeRandomFormula()
    {
        if (!k().engine.state().EqnOpen)
            click("Eqn");
        if (chance(30))
            click(chance(50) ? "Deg" : "Rad");
        click("Y=f(T)");
        std::string keys = randomFormula(0);
        // Past the log's capacity with terms that every T takes, so that "=" saves it.
        static const std::vector<std::string> terms = {"T", "T sin", "( T X 2 + 1 )", "T x2", "3", "T cos X 0.5",
                                                       "( T - 7 ) / 9"};
        static const std::vector<std::string> joins = {"+", "-", "X"};
        if (chance(10)) {
            keys = "T";
            while (calctest::keyList(keys).size() < calc::LogSlots)
                keys += " " + any(joins) + " " + any(terms);
        }
        clickAll(keys + " =");
    }

    long codesOf(size_t row) { return std::max<long>(1, static_cast<long>(k().engine.state().EntryTable[row][column::LastCode].number()) + 1); }

    // Runs a command and checks the replays it made against its bound.
    void run(const std::string& what, long bound, const std::function<void()>& command, long busyAfter = -1)
    {
        const long before = replays, busyBefore = busyReplays;
        // A question the command asks is answered at random.
        for (int i = 0; i < 3; ++i)
            s.d.dialogs.answers.push_back(chance(50) ? ui::MsgResult::Yes : ui::MsgResult::No);
        limit = bound;
        command();
        limit = Unlimited;
        s.d.dialogs.answers.clear();
        const long made = replays - before;
        EXPECT_LE(made, bound) << what << " of " << k().engine.state().EntryText[currentRow()];
        if (busyAfter >= 0 && made > busyAfter) {
            // The replays past the set-up run under the busy sign.
            EXPECT_GE(busyReplays - busyBefore, made - busyAfter) << what << " of " << k().engine.state().EntryText[currentRow()];
        }
        EXPECT_EQ(k().cmdBack.Caption(), "Back") << what;
        EXPECT_EQ(k().cmdBack.Width(), 795) << what;
        worst = std::max(worst, made);
    }

    size_t currentRow() { return static_cast<size_t>(std::clamp<int>(k().engine.state().EntryIndex, 0, calc::EntryRows - 1)); }

    // The display shows a number, or the display the formula's "=" left.
    void expectNumberShown(const std::string& what, size_t row)
    {
        const std::string shown = s.display();
        const bool number = numeric::CDbl(shown).has_value();
        EXPECT_TRUE(number || shown == k().engine.state().EntryTable[row][column::EndDisplay].toString())
            << what << ": \"" << shown << "\" for " << k().engine.state().EntryText[row];
    }

    // A root: f is 0 there within the rounding of its digits, or changes sign around it, or it
    // lies where the registry shows an infinity.
    void expectRoot(size_t row, double root, const std::string& what)
    {
        if (std::abs(root) > 1e17)
            return;
        const std::optional<double> y = k().evaluate(row, root);
        if (y && std::abs(*y) <= 1e-7)
            return;
        for (double d : {1e-10, 1e-8, 1e-6}) {
            const double h = d * std::max(1.0, std::abs(root));
            const std::optional<double> a = k().evaluate(row, root - h), b = k().evaluate(row, root + h);
            if (a && b && (*a <= 0) != (*b <= 0))
                return;
            if (a && b && (*a == 0 || *b == 0))
                return;
        }
        ADD_FAILURE() << what << ": " << numeric::CStr(root) << " is no root of " << k().engine.state().EntryText[row] << " (f = "
                      << (y ? numeric::CStr(*y) : std::string("fails")) << ")";
    }

    void expectAnswersAreRoots(size_t row, const std::string& what)
    {
        const int n = std::clamp(static_cast<int>(k().engine.state().EntryTable[row][column::AnswerCount].number()), 0, calc::MaxAnswers);
        for (int j = 1; j <= n; ++j)
            expectRoot(row, k().engine.state().EntryTable[row][static_cast<size_t>(2 * j - 1)].number(), what);
    }

    // The saved formulas are as they were, and so are the memories but those the command may fill.
    void expectWorkKept(const Snapshot& before, const std::string& what, const std::function<bool(int)>& mayChange)
    {
        const Snapshot after(k());
        for (int m = 1; m <= calc::MemoryCount; ++m) {
            const auto i = static_cast<size_t>(m - 1);
            if (!mayChange(m)) {
                EXPECT_EQ(after.memories[i], before.memories[i]) << what << ", memory " << m;
            }
        }
        EXPECT_EQ(after.logs, before.logs) << what;
        EXPECT_EQ(after.texts, before.texts) << what;
        // The gallery's curves leave the calculator in radians.
        if (!galleryShown) {
            EXPECT_EQ(after.degrees, before.degrees) << what;
        }
    }

    bool longFormula() { return codesOf(1) > LongFormula; }

    void solve()
    {
        const Snapshot before(k());
        const size_t row = k().engine.state().EntryIndex == 0 ? 1 : currentRow();
        const long n = codesOf(row);
        run("solve", solveBound(n), [&] { click("solve"); }, 0);
        expectNumberShown("solve", row);
        expectAnswersAreRoots(row, "solve");
        // Only memories that held 0 take roots.
        expectWorkKept(before, "solve", [&](int m) { return before.memories[static_cast<size_t>(m - 1)] == 0.0; });
        for (int m = 1; m <= calc::MemoryCount; ++m)
            if (before.memories[static_cast<size_t>(m - 1)] == 0.0 && k().engine.state().Memories[static_cast<size_t>(m)] != 0.0)
                expectRoot(row, k().engine.state().Memories[static_cast<size_t>(m)].number(), "solve's memory");
    }

    void newT()
    {
        const Snapshot before(k());
        const size_t row = currentRow();
        // f at the new T and the registration of a root there run before the busy sign.
        run("T=", equalsBound(codesOf(row)), [&] { clickAll("T= " + any(Values) + " ="); }, 1 + Registration);
        expectAnswersAreRoots(row, "T=");
        expectWorkKept(before, "T=", [&](int m) { return before.memories[static_cast<size_t>(m - 1)] == 0.0; });
    }

    void graph()
    {
        const Snapshot before(k());
        if (!k().cmdGraph.reachable())
            return;
        galleryShown = false;
        const auto draw = [&](const std::string& what, ui::Button& key) {
            run(what, graphBound(calc::LogSlots), [&] { click(key); });
            galleryShown = galleryShown || k().graph.GraphMode.number() > 1;
        };
        draw("graph", k().cmdGraph);
        for (int i = 0, n = static_cast<int>(pick(6)); i < n && k().picGraph.Visible(); ++i) {
            ui::Button* keys[] = {&k().cmdZoomPlus, &k().cmdZoomMinus, &k().cmdYaxLeft, &k().cmdYaxRite,
                                  &k().cmdGoNext,   &k().cmdPrior,     &k().cmdGoDemo};
            ui::Button& key = *keys[pick(std::size(keys))];
            draw("graph key " + key.name(), key);
        }
        if (k().picGraph.Visible())
            click(k().cmdExitGraph);
        expectNumberShown("graph", currentRow());
        expectWorkKept(before, "graph", [](int) { return false; });
        galleryShown = false;
    }

    void setMemories()
    {
        s.d.scroll(k().scrMem, 0);  // the rows show memories 1 to 4
        for (int m : {1, 2}) {
            if (chance(30))
                continue;
            clickAll("CA Mc" + std::to_string(m) + " " + any(Values) + " M+" + std::to_string(m) + " CA");
        }
    }

    void aid()
    {
        if (!k().frameAssist.Visible())
            click(k().cmdAssist);
        setMemories();
        struct Aid {
            ui::Button KavoCalc::*key;
            long numeric;
            std::vector<int> fills;  // the memories it writes
        };
        static const Aid aids[] = {
            {&KavoCalc::cmdIntegral, Simpson, {3}}, {&KavoCalc::cmdXCyl, Simpson, {3}},
            {&KavoCalc::cmdYCol, calc::aid::ChordSteps, {3}}, {&KavoCalc::cmdLength, Chords, {3}},
            {&KavoCalc::cmdXsurf, Chords, {3}}, {&KavoCalc::cmdYsurf, Chords, {3}},
            {&KavoCalc::cmdMinMax, Extremes, {3, 4, 5, 6}}, {&KavoCalc::cmdSlope, 3, {3}},
        };
        // A formula up to the log's capacity takes only the slope here: the sanitizers make its
        // thousands of replays too slow for every run (the benchmarks time it).
        const Aid& a = longFormula() ? aids[std::size(aids) - 1] : aids[pick(std::size(aids))];
        ui::Button& key = k().*a.key;
        if (&key == &k().cmdSlope) {
            static const std::vector<std::optional<std::string>> xs = {"1", "0", "-2.5", "1e300", "x", "", std::nullopt,
                                                                       "1e-300", "3.14159"};
            s.d.dialogs.inputs.push_back(any(xs));
        }
        const Snapshot before(k());
        const long n = codesOf(k().engine.state().EntryIndex == 0 ? 1 : currentRow());
        // The set-up and the recognition run before the busy sign.
        run("aid " + key.name(), aidBound(n, a.numeric), [&] { click(key); }, domainBound(n) + 2 + Recognition);
        s.d.dialogs.inputs.clear();
        expectNumberShown("aid " + key.name(), currentRow());
        expectWorkKept(before, "aid " + key.name(),
                       [&](int m) { return std::find(a.fills.begin(), a.fills.end(), m) != a.fills.end(); });
        EXPECT_FALSE(k().aids.AssistBusy) << key.name();
    }

    Session s;
    std::mt19937 rng;
    long replays = 0, busyReplays = 0, worst = 0;
    long limit = 0;  // the replays the command in hand may make
    bool galleryShown = false;
};

constexpr int Formulas = 6;  // per seed; each gets a few commands

TEST_P(Bounded, EveryCommandOnARandomFormulaEndsWithinItsBound)
{
    for (int f = 0, n = testsupport::actions(Formulas); f < n; ++f) {
        typeRandomFormula();
        for (int c = 0, n = 2 + static_cast<int>(pick(3)); c < n; ++c) {
            switch (pick(4)) {
            case 0:
                if (!longFormula())
                    solve();
                break;
            case 1: newT(); break;
            case 2: graph(); break;
            default: aid(); break;
            }
        }
        if (HasFailure())
            break;
        click("CA");
    }
    RecordProperty("worst", std::to_string(worst));
}

INSTANTIATE_TEST_SUITE_P(Seeds, Bounded, testsupport::seeds(), testsupport::seedName);

}  // namespace
