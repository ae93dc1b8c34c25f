// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The compiled formula against the replay, which defines what a formula means: at every T the
// program answers, its value is the replay's to the last bit, and where it leaves T to the
// replay the formula gives the replay's value, failure, clearing and domain errors. Over random
// rows of every key a formula may hold, formulas typed with the keys, and the gallery's curves.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <iomanip>
#include <limits>
#include <numbers>
#include <optional>
#include <sstream>
#include <random>
#include <string>
#include <vector>

#include "calc/engine/formula.h"
#include "calc_keys.h"
#include "support/engine_access.h"
#include "support/seeds.h"
#include "support/uniform.h"

namespace {

using calc::Formula;
using numeric::Variant;
using calc::KavoCalc;
using calctest::Session;
using testsupport::uniformInt;
namespace token = calc::token;

constexpr size_t Row = 5;

// T of every size and sign, with the values the keys treat apart: 0, ±1, the special angles
// in both units and their neighbours, whole numbers, the edges of the range, down to where a
// hundredth or a change of unit falls among the subnormal numbers.
double randomT(std::mt19937& random)
{
    const double pi = std::numbers::pi;
    static const double Special[] = {0, 1, -1, 0.5, -0.5, 2, 3, 10, 45, 90, 180, 270, 360, -90, 1000, 1e15, pi, pi / 2,
                                     -pi, 2 * pi, pi / 6, pi / 4, 1e-300, -1e-300, 1e300, 0.1, 170, 171, 1e-13,
                                     8e-308, -3.3e-308, 2.5e-308, 4e-310, -5e-324, std::numeric_limits<double>::min(),
                                     std::numeric_limits<double>::max()};
    switch (uniformInt(random, 0, 5)) {
    case 0: return Special[uniformInt(random, 0, static_cast<int>(std::size(Special)) - 1)];
    case 1: {
        // A neighbour of a special value.
        const double s = Special[uniformInt(random, 0, static_cast<int>(std::size(Special)) - 1)];
        return uniformInt(random, 0, 1) ? std::nextafter(s, 1e308) : std::nextafter(s, -1e308);
    }
    case 2: return uniformInt(random, -50, 50);
    case 3: {
        const double m = std::uniform_real_distribution<double>(1, 10)(random);
        const double v = m * std::pow(10.0, uniformInt(random, -310, 308));
        return uniformInt(random, 0, 1) ? v : -v;
    }
    default: return std::uniform_real_distribution<double>(-20, 20)(random);
    }
}

// Every code a formula's row may hold (those of the translator's keys), with codes that no key
// records and CA, which the translation leaves to the replay.
const std::vector<int16_t>& everyCode()
{
    static const std::vector<int16_t> codes = [] {
        std::vector<int16_t> all;
        const auto span = [&](int first, int last) {
            for (int c = first; c <= last; ++c)
                all.push_back(static_cast<int16_t>(c));
        };
        span(0, 9);
        span(token::Point, token::StartMark);  // the entry keys, "(" ")", the operators, the header's mark
        span(token::T, token::Arc);
        span(token::Factorial, token::LastRecall);
        span(token::HypOn, token::LastPaste);
        span(token::CircleDn, token::HistogramQuartic);
        all.insert(all.end(), {10, 45, 94, 95, 96, 135, 136, 146});  // no key records them
        return all;
    }();
    return codes;
}

// A code a formula's row may hold, with the common ones more often.
int16_t randomCode(std::mt19937& random)
{
    static const int16_t Common[] = {0, 1, 2, 3, 5, 7, 9, 11, 20, 21, 23, 24, 18, 19, 33, 33, 33, 36, 35, 34, 52, 55, 56, 58};
    if (uniformInt(random, 0, 2) > 0)
        return Common[uniformInt(random, 0, static_cast<int>(std::size(Common)) - 1)];
    return everyCode()[static_cast<size_t>(uniformInt(random, 0, static_cast<int>(everyCode().size()) - 1))];
}

Variant randomValue(std::mt19937& random)
{
    switch (uniformInt(random, 0, 4)) {
    case 0: return Variant::ofInteger(0);
    case 1: return static_cast<double>(uniformInt(random, -9, 9));
    default: return randomT(random);
    }
}

// Whether two evaluations agree: no value and no value, or the same bits (any NaN as any NaN).
bool same(std::optional<double> a, std::optional<double> b)
{
    if (!a || !b)
        return !a && !b;
    return std::bit_cast<uint64_t>(*a) == std::bit_cast<uint64_t>(*b) || (std::isnan(*a) && std::isnan(*b));
}

std::string text(std::optional<double> v)
{
    if (!v)
        return "no value";
    std::ostringstream s;
    s << std::setprecision(17) << *v;
    return s.str();
}

struct Tally {
    long rows = 0, compiled = 0, values = 0, answered = 0;
    // Answered values of rows whose value changes with T: what the program is for.
    long answeredOfT = 0;
};

// The formula of `row` at each t: the program's value is the replay's; the whole evaluation
// gives what the replay gives.
void compare(KavoCalc& k, size_t row, const std::vector<double>& ts, Tally& tally, const std::string& what)
{
    const Formula f(k.engine, row);
    ++tally.rows;
    tally.compiled += f.compiled() ? 1 : 0;
    long answered = 0;
    std::optional<double> first;
    bool changes = false;
    for (double t : ts) {
        calc::KeyEngine::Aftermath after;
        const std::optional<double> replayed = k.engine.evaluate(row, t, k.aids.QuarticCoef, &after);
        const std::optional<double> programmed = f.program(t, k.engine, k.aids.QuarticCoef);
        ++tally.values;
        if (replayed) {
            changes = changes || (first && !same(first, replayed));
            first = first ? first : replayed;
        }
        if (programmed) {
            ++answered;
            ASSERT_TRUE(same(programmed, replayed))
                << what << " at T = " << text(t) << ": " << text(programmed) << " against " << text(replayed);
            EXPECT_FALSE(after.cleared) << what << " at T = " << t;
            EXPECT_EQ(after.domainErrors, 0) << what << " at T = " << t;
        }
        const calc::FormulaValue whole = f(t, k.engine, k.aids.QuarticCoef);
        EXPECT_EQ(whole.replayed, !programmed.has_value()) << what << " at T = " << t;
        ASSERT_TRUE(same(whole.value, replayed))
            << what << " at T = " << text(t) << ": " << text(whole.value) << " against " << text(replayed);
        EXPECT_EQ(whole.after.cleared, after.cleared) << what << " at T = " << t;
        EXPECT_EQ(whole.after.domainErrors, after.domainErrors) << what << " at T = " << t;
    }
    tally.answered += answered;
    if (changes && f.steps() > 0)
        tally.answeredOfT += answered;
}

std::string describe(const std::vector<int16_t>& codes)
{
    std::string s = "row";
    for (int16_t c : codes)
        s += " " + std::to_string(c);
    return s;
}

// The calculator as a solve finds it: the equation panel open, memories and pasted values set.
void randomSetting(KavoCalc& k, std::mt19937& random)
{
    k.cmdTeqn_Click();
    for (int m = 1; m <= calc::MemoryCount; ++m)
        calctest::state(k.engine).Memories[static_cast<size_t>(m)] = randomValue(random);
    for (int s = 1; s <= calc::PasteSlots; ++s)
        if (uniformInt(random, 0, 1))
            calctest::state(k.engine).PastePool[static_cast<size_t>(s)] = randomT(random);
    for (size_t i = 1; i <= 4; ++i)
        k.aids.QuarticCoef[i] = uniformInt(random, 0, 3) ? Variant(randomT(random)) : Variant();
}

// Rows of `make` in a calculator of random memories, pasted values and quartic, each at 12
// values of T.
Tally compareRows(unsigned seed, const std::function<std::vector<int16_t>(std::mt19937&)>& make)
{
    std::mt19937 random(seed);
    Session s;
    KavoCalc& k = s.k();
    randomSetting(k, random);
    Tally tally;
    const int rows = testsupport::actions(300);
    for (int n = 0; n < rows; ++n) {
        const std::vector<int16_t> codes = make(random);
        calctest::saveRow(k, Row, codes);
        calctest::state(k.engine).EntryStartValue[Row] = uniformInt(random, 0, 3) ? Variant(0) : randomValue(random);
        std::vector<double> ts;
        for (int i = 0; i < 12; ++i)
            ts.push_back(randomT(random));
        compare(k, Row, ts, tally, describe(codes));
        if (::testing::Test::HasFatalFailure())
            break;
    }
    return tally;
}

// The header, keys up to the log's length (mostly short), "=".
std::vector<int16_t> randomRow(std::mt19937& random)
{
    std::vector<int16_t> codes = {token::StartMark, uniformInt(random, 0, 1) ? token::Degrees : token::Radians,
                                  token::StartValue};
    const int keys = uniformInt(random, 0, 4) ? uniformInt(random, 1, 12) : uniformInt(random, 1, calc::MaxLogCodes - 4);
    for (int i = 0; i < keys; ++i)
        codes.push_back(randomCode(random));
    codes.push_back(token::FirstOperator + calc::op::Equals);
    return codes;
}

using RandomRows = testsupport::Seeded<>;

TEST_P(RandomRows, ProgramGivesTheReplaysValue)
{
    const Tally tally = compareRows(GetParam(), randomRow);
    // The test means something only where the program answers for values that change with T:
    // 7 to 11 in 100 over the first ten seeds.
    EXPECT_GT(tally.compiled, tally.rows / 2);
    EXPECT_GT(tally.answeredOfT, tally.values / 20);
}
INSTANTIATE_TEST_SUITE_P(Seeds, RandomRows, testsupport::seeds(), testsupport::seedName);

// A row shaped as a formula is typed: terms joined by operators; levels, by "(" or the counter
// box, with products and quotients inside; a sign before T, π, a memory, a pasted value, a
// number or a level; functions, with Hyp, Arc and a change of unit before the circular ones;
// D<>R; percent after each operator and at a level's start; now and then a key that edits or
// any code at all. Most such rows have a value that changes with T, so the program answers
// for every rule of the keys.
class ShapedRow {
public:
    explicit ShapedRow(std::mt19937& random) : random_(random) {}

    std::vector<int16_t> codes()
    {
        codes_ = {token::StartMark, chance(50) ? token::Degrees : token::Radians, token::StartValue};
        expression(0);
        codes_.resize(std::min<size_t>(codes_.size(), calc::MaxLogCodes - 1));
        add(token::FirstOperator + calc::op::Equals);
        return codes_;
    }

private:
    std::mt19937& random_;
    std::vector<int16_t> codes_;

    bool chance(int percent) { return uniformInt(random_, 1, 100) <= percent; }
    int between(int first, int last) { return uniformInt(random_, first, last); }
    void add(int code) { codes_.push_back(static_cast<int16_t>(code)); }

    void expression(int depth)
    {
        namespace op = calc::op;
        // "+", "-", "X" and "/" mostly, the power class now and then.
        static const int Joins[] = {op::Plus,  op::Minus, op::Times, op::Divide, op::Plus,     op::Minus,   op::Times,
                                    op::Divide, op::Power, op::Root,  op::Combi,  op::PythaTo, op::PythaFrom, op::LogXY};
        term(depth);
        for (int joins = between(0, depth == 0 ? 4 : 2); joins > 0; --joins) {
            add(token::FirstOperator + Joins[between(0, static_cast<int>(std::size(Joins)) - 1)]);
            term(depth);
        }
    }
    void term(int depth)
    {
        if (chance(20))
            add(token::Sign);
        operand(depth);
        while (chance(35))
            after();
        if (chance(4))
            add(everyCode()[static_cast<size_t>(between(0, static_cast<int>(everyCode().size()) - 1))]);
    }
    void operand(int depth)
    {
        switch (between(0, 9)) {
        case 0:
        case 1:
        case 2: add(token::T); break;
        case 3: number(); break;
        case 4: add(token::Pi); break;
        case 5: add(between(token::FirstRecall, token::LastRecall)); break;
        case 6: add(between(token::FirstPaste + 1, token::FirstPaste + calc::PasteSlots)); break;
        default:
            if (depth >= 3) {
                add(token::T);
                break;
            }
            add(chance(10) ? token::ParenCounter : token::OpenParen);
            expression(depth + 1);
            add(token::CloseParen);
        }
    }
    void number()
    {
        add(between(1, 9));
        for (int digits = between(0, 3); digits > 0; --digits)
            add(between(0, 9));
        if (chance(30)) {
            add(token::Point);
            add(between(0, 9));
        }
        if (chance(10)) {
            add(token::Exp);
            if (chance(50))
                add(token::Sign);
            add(between(0, 9));
        }
        if (chance(5))
            add(token::Delete);
        if (chance(3)) {
            add(token::ClearEntry);
            add(between(0, 9));
        }
    }
    // A key on the value before it.
    void after()
    {
        switch (between(0, 5)) {
        case 0: add(token::Percent); break;
        case 1:
            if (chance(25))
                add(chance(50) ? token::Degrees : token::Radians);
            if (chance(40))
                add(chance(80) ? token::Hyp : token::HypOn);
            if (chance(40))
                add(chance(80) ? token::Arc : token::ArcOn);
            add(between(token::Tan, token::Csc));
            break;
        case 2: add(token::RaDeg); break;
        case 3: {
            static const int16_t Functions[] = {token::Factorial, token::Area,    token::PythaOne, token::PythaPlus,
                                                token::Reciprocal, token::Square, token::Cube,     token::TenPower,
                                                token::EPower,    token::NatLog,  token::Log,      token::SquareRoot,
                                                token::CubeRoot};
            add(Functions[between(0, static_cast<int>(std::size(Functions)) - 1)]);
            break;
        }
        case 4: add(token::Sign); break;
        default: add(between(token::CircleDn, token::HistogramQuartic));
        }
    }
};

using ShapedRows = testsupport::Seeded<>;

TEST_P(ShapedRows, ProgramGivesTheReplaysValue)
{
    const Tally tally = compareRows(GetParam(), [](std::mt19937& random) { return ShapedRow(random).codes(); });
    // 21 to 27 in 100 over the first ten seeds.
    EXPECT_GT(tally.compiled, tally.rows / 2);
    EXPECT_GT(tally.answeredOfT, tally.values / 6);
}
INSTANTIATE_TEST_SUITE_P(Seeds, ShapedRows, testsupport::seeds(), testsupport::seedName);

// Formulas typed with the window's keys in the equation panel and stored by "=".
using TypedFormulas = testsupport::Seeded<>;

TEST_P(TypedFormulas, ProgramGivesTheReplaysValue)
{
    std::mt19937 random(GetParam());
    // Products and quotients inside parentheses, a sign before T, π, a memory, a pasted value
    // and a level, percent after each operator, the angle keys in either unit.
    static const char* const Terms[] = {
        "T", "2", "0.5", "T x2", "T sin", "T cos", "T tan", "( T + 1 )", "T e^x", "T ln", "T sqrt", "3 +/-", "T 1/x",
        "T Hyp sin", "T Arc tan", "T x3", "T cbrt", "7 exp 2", "T log", "T 10^x", "pi", "( T X 3 )", "( 2 - T / 4 )",
        "( 1 - T X T )", "( T + 5 X T - 1 )", "( T / 3 + 2 X T )", "+/- T", "+/- pi", "+/- ( T - 2 )", "MR1",
        "+/- MR2", "Paste", "+/- Paste", "T %", "4 %", "T Arc Hyp cos", "T Hyp tan", "T Arc sin", "T D<>R",
        "T D<>R sin", "Deg T sin", "Rad T cos", "Deg T Arc tan D<>R"};
    static const char* const Joins[] = {"+", "-", "X", "/", "x^y", "root"};
    Tally tally;
    const int formulas = testsupport::actions(40);
    for (int n = 0; n < formulas; ++n) {
        Session s;
        KavoCalc& k = s.k();
        s.press(std::to_string(uniformInt(random, 1, 99)) + " M+1 CA " + std::to_string(uniformInt(random, 0, 99)) +
                " . 25 +/- M+2 CA");
        s.d.clipboard.text = numeric::CStr(randomT(random));
        s.press(uniformInt(random, 0, 1) ? "Deg" : "Rad");
        s.press("Eqn Y=f(T)");
        std::string keys = Terms[uniformInt(random, 0, static_cast<int>(std::size(Terms)) - 1)];
        const int terms = uniformInt(random, 0, 3) ? uniformInt(random, 1, 5) : uniformInt(random, 10, 60);
        for (int i = 0; i < terms; ++i) {
            keys += std::string(" ") + Joins[uniformInt(random, 0, i % 3 ? 5 : 3)];
            keys += std::string(" ") + Terms[uniformInt(random, 0, static_cast<int>(std::size(Terms)) - 1)];
        }
        // As a user types: a key that is not available then is not pressed.
        for (const std::string& name : calctest::keyList(keys + " =")) {
            const calctest::Key key = calctest::findKey(k, name);
            if (key.button && key.button->reachable())
                ui::input::click(*key.button);
        }
        if (!k.engine.rowHoldsFormula(1))
            continue;
        std::vector<double> ts;
        for (int i = 0; i < 10; ++i)
            ts.push_back(randomT(random));
        compare(k, 1, ts, tally, keys);
        if (HasFatalFailure())
            return;
    }
    // 53 to 72 in 100 over the first ten seeds.
    EXPECT_GT(tally.compiled, tally.rows / 2);
    EXPECT_GT(tally.answeredOfT, tally.values / 3);
}
INSTANTIATE_TEST_SUITE_P(Seeds, TypedFormulas, testsupport::seeds(), testsupport::seedName);

// Every gallery curve, as the graph page saves it in the working row.
TEST(GalleryFormulas, ProgramGivesTheReplaysValue)
{
    Session s;
    KavoCalc& k = s.k();
    s.press("Eqn");
    k.fillGallery();
    std::mt19937 random(41);
    Tally tally;
    for (int curve = 1; curve <= 41; ++curve) {
        k.graph.DemoNumber = curve;
        k.graph.DemoDirection = 0;
        k.showGalleryCurve();
        std::vector<double> ts;
        for (int i = 0; i < 40; ++i)
            ts.push_back(randomT(random));
        compare(k, calc::WorkingRow, ts, tally, "gallery curve " + std::to_string(curve));
        if (HasFatalFailure())
            return;
    }
    EXPECT_EQ(tally.compiled, tally.rows);
    EXPECT_GT(tally.answeredOfT, tally.values / 2);  // 77 in 100
}

// A sign typed before a number in a saved formula reads the formula's own keys, whatever the
// user is typing meanwhile: 2 X +/- T is -2T even while the user's log ends in a pasted value
// and an operator (which once made the replay negate the 2 instead).
TEST(FormulaSign, SignBeforeTReadsTheFormulasKeys)
{
    Session s;
    KavoCalc& k = s.k();
    s.d.clipboard.text = "3";
    s.press(std::vector<std::string>{"Paste"}, calctest::Reach::Keyboard);
    s.press("+");
    ASSERT_GE(k.engine.state().Order[static_cast<size_t>(k.engine.state().OrderCount - 2)], token::FirstPaste);
    calctest::saveRow(k, Row, {32, 42, 99, 2, 23, 12, 33, 22});
    for (const double t : {1.5, -4.0, 1e-3}) {
        EXPECT_EQ(k.engine.evaluate(Row, t, k.aids.QuarticCoef), -2 * t) << t;
        EXPECT_EQ(Formula(k.engine, Row).program(t, k.engine, k.aids.QuarticCoef), -2 * t) << t;
    }
}

// A sign right after a curve's value, while the level still waits for its operand, negates that
// value: T + Gauss1 +/- = is T - exp(-T²/2)/√(2π), in the program as in the replay.
TEST(FormulaSign, SignAfterACurveNegatesTheCurvesValue)
{
    Session s;
    KavoCalc& k = s.k();
    k.cmdTeqn_Click();
    calctest::saveRow(k, Row, {32, 42, 99, 33, 20, token::Gauss1, token::Sign, 22});
    const Formula f(k.engine, Row);
    for (const double t : {0.5, -1.25, 2.0}) {
        const double expected = t - std::exp(-t * t / 2) / std::sqrt(2 * std::numbers::pi);
        const auto replayed = k.engine.evaluate(Row, t, k.aids.QuarticCoef);
        const auto programmed = f.program(t, k.engine, k.aids.QuarticCoef);
        ASSERT_TRUE(replayed && programmed) << t;
        EXPECT_NEAR(*replayed, expected, 1e-14) << t;
        EXPECT_NEAR(*programmed, expected, 1e-14) << t;
    }
}

// Keys that the program leaves to the replay: each makes its formula the replay's alone.
TEST(FormulaFallback, KeysLeftToTheReplay)
{
    Session s;
    KavoCalc& k = s.k();
    k.cmdTeqn_Click();
    struct Case {
        const char* what;
        std::vector<int16_t> codes;
    };
    const Case cases[] = {
        {"CA in a row", {32, 42, 99, 33, 17, 33, 22}},
        {"keys after \"=\"", {32, 42, 99, 33, 22, 20, 1, 22}},
        {"a row without its header", {33, 20, 1, 22}},
        {"a row whose unit code is not a unit", {32, 33, 99, 33, 22}},
        {"a typed base of 1 for LogxY, which every T refuses", {32, 42, 99, 1, 28, 33, 22}},
        {"a typed count of 0 for nCr, which every T refuses", {32, 42, 99, 0, 25, 33, 22}},
        {"a code that no key records", {32, 42, 99, 33, 20, 10, 22}},
    };
    for (const Case& c : cases) {
        calctest::saveRow(k, Row, c.codes);
        EXPECT_FALSE(Formula(k.engine, Row).compiled()) << c.what;
        EXPECT_TRUE(Formula(k.engine, Row).translates(k.engine)) << c.what;
    }
    // "=" taking a typed value of T.
    calctest::saveRow(k, Row, {32, 42, 99, 33, 20, 1, 22});
    EXPECT_TRUE(Formula(k.engine, Row).compiled());
    calctest::state(k.engine).TValueInput = true;
    EXPECT_FALSE(Formula(k.engine, Row).compiled());
}

// A translation reads its memories at each value, whatever they held when it was made (a memory
// of 0 recalls as a typed 0): T + MR1 = at T = 1.5 is 1.5 + M1.
TEST(FormulaTranslation, ReadsTheMemoriesAsTheyAreNow)
{
    Session s;
    KavoCalc& k = s.k();
    k.cmdTeqn_Click();
    calctest::saveRow(k, Row, {32, 42, 99, 33, 20, 61, 22});
    const double memories[] = {0, 5, -2.25};
    for (const double then : memories) {
        calctest::state(k.engine).Memories[1] = then;
        const Formula f(k.engine, Row);
        ASSERT_TRUE(f.compiled()) << then;
        for (const double now : memories) {
            calctest::state(k.engine).Memories[1] = now;
            EXPECT_EQ(f(1.5, k.engine, k.aids.QuarticCoef).value, 1.5 + now) << "made at " << then << ", now " << now;
        }
    }
}

// In test builds a sample of the program's answers is checked against the replay, whichever test
// evaluates the formula: an answer that disagrees stops the run and shows both values. Here
// the row changes under a translation of its old keys, T + 1 against T + 2.
TEST(FormulaSampleDeathTest, AnAnswerThatDisagreesWithTheReplayStopsTheRun)
{
#ifndef VANTOREL_CHECK_FORMULAS
    GTEST_SKIP() << "this build does not check the program's answers";
#endif
    Session s;
    KavoCalc& k = s.k();
    k.cmdTeqn_Click();
    calctest::saveRow(k, Row, {32, 42, 99, 33, 20, 1, 22});
    const Formula f(k.engine, Row);
    calctest::saveRow(k, Row, {32, 42, 99, 33, 20, 2, 22});
    // The sample takes one answer in 64.
    EXPECT_DEATH(for (int i = 0; i < 64; ++i) f(0.5, k.engine, k.aids.QuarticCoef),
                 "row 5 at T = 0.5: the program gives 1.5, the replay 2.5");
}

// A translation answers for its row as long as the row's keys, start value and setting are
// those it was made from.
TEST(FormulaTranslation, KnowsWhenItsRowChanged)
{
    Session s;
    KavoCalc& k = s.k();
    k.cmdTeqn_Click();
    calctest::saveRow(k, Row, {32, 42, 99, 33, 20, 1, 22});
    const Formula f(k.engine, Row);
    EXPECT_TRUE(f.translates(k.engine));
    calctest::state(k.engine).Memories[1] = 5.0;  // read at each value
    EXPECT_TRUE(f.translates(k.engine));
    calctest::state(k.engine).EntryStartValue[Row] = 3.0;
    EXPECT_FALSE(f.translates(k.engine));
    calctest::state(k.engine).EntryStartValue[Row] = Variant();
    calctest::saveRow(k, Row, {32, 42, 99, 33, 20, 2, 22});
    EXPECT_FALSE(f.translates(k.engine));
    calctest::saveRow(k, Row, {32, 42, 99, 33, 20, 1, 22, 1});
    EXPECT_FALSE(f.translates(k.engine)) << "a longer row";
}

}  // namespace
