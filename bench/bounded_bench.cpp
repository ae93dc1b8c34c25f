// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The costliest formulas that the random user of the bounded test built, per command, timed:
// the formula whose solve replayed it most often, and a formula as long as the key log holds
// (each replay then plays 304 keys) through the solve, the graph page and the aids. A drawing
// should stay within a frame (16 ms); a solve or an aid that takes longer than a second keeps
// the busy sign up while it works. "replays" counts the silent replays of the formula. Beside
// them, the unit of all that work: one silent replay of a short formula and of the long one.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "calc/engine/formula.h"
#include "calc/window/kavocalc.h"
#include "support/engine_access.h"
#include "support/test_desktop.h"

#include "calc_rows.h"

using benchsupport::openCalculator;

namespace {

// The keys by the names the tests use.
ui::Button& key(calc::KavoCalc& k, const std::string& name)
{
    const std::map<std::string, ui::Button*> keys = {
        {"+", &k.Operator[0]}, {"-", &k.Operator[1]},   {"=", &k.Operator[2]},  {"X", &k.Operator[3]},
        {"/", &k.Operator[4]}, {"(", &k.cmdOpenP},      {")", &k.cmdCloseP},    {"T", &k.cmdT},
        {".", &k.cmdDeci},     {"sin", &k.SSin},        {"cos", &k.Ccos},       {"tan", &k.Ttan},
        {"x2", &k.Squar},      {"e^x", &k.Expo},        {"Hyp", &k.cmdHyp},     {"cbrt", &k.CuR},
        {"Eqn", &k.cmdTeqn},   {"Y=f(T)", &k.cmdTform}, {"T=", &k.cmdTvalue},   {"Rad", &k.cmdRad},
        {"exp", &k.cmdExp},    {"+/-", &k.Sign},        {"x^y", &k.Operator[7]}, {"root", &k.Operator[11]},
    };
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return k.Number[static_cast<size_t>(name[0] - '0')];
    return *keys.at(name);
}

// A number is one key per character.
std::vector<std::string> names(const std::string& keys)
{
    std::vector<std::string> out;
    std::istringstream in(keys);
    for (std::string word; in >> word;) {
        if (word.find_first_not_of("0123456789.") == std::string::npos)
            for (char c : word)
                out.emplace_back(1, c);
        else
            out.push_back(word);
    }
    return out;
}

// The formula whose solve replayed it most often: tanh(e^T) / T · ∛(10^-299), below 10^-13
// everywhere, so that the march polishes at its first steps each way.
const char* const MostReplayed = "T e^x Hyp tan / T X 1 exp 299 +/- cbrt";

// Terms that every T takes, joined until the key log is full: the log refuses the keys beyond
// its capacity, and "=" saves the 304 codes it holds.
std::string longFormula(size_t length = calc::LogSlots + 20)
{
    const char* const terms[] = {"( T X 2 + 1 )", "T sin", "3", "T x2", "T cos X 0.5", "( T - 7 ) / 9"};
    const char* const joins[] = {"+", "-", "X"};
    std::string keys = "T";
    for (size_t i = 0; names(keys).size() < length; ++i)
        keys += std::string(" ") + joins[i % std::size(joins)] + " " + terms[i % std::size(terms)];
    return keys;
}

// As long, of powers and roots only: the domain analysis probes each of them with replays of
// the keys before it, the most it does for a key.
std::string longPowers()
{
    std::string keys = "T";
    for (size_t i = 0; names(keys).size() < calc::LogSlots + 20; ++i)
        keys += i % 2 ? " + T x^y 2" : " + T root 3";
    return keys;
}

// The calculator in radians with a formula typed in the equation panel and saved by "=", and
// its replays counted.
struct Typed {
    testsupport::TestDesktop d;
    calc::KavoCalc* k = nullptr;
    long replays = 0;

    explicit Typed(const std::string& formula)
    {
        k = &openCalculator(d);
        for (const std::string& n : names("Rad Eqn Y=f(T) " + formula + " ="))
            d.click(key(*k, n));
        k->onFormulaReplay = [this] { ++replays; };
    }
    long codes() const { return static_cast<long>(k->engine.state().EntryTable[1][calc::column::LastCode].number()) + 1; }
};

// One silent evaluation, as the solve, the graph page and the aids make thousands of; T moves
// over [0.5, 1.5) from one to the next. The compiled formula, and beside it the replay that
// defines it.
void evaluate(benchmark::State& state, const std::string& formula, bool replay)
{
    Typed typed(formula);
    calc::KavoCalc& k = *typed.k;
    const calc::Formula f(k.engine, 1);
    if (!f.program(1, k.engine, k.aids.QuarticCoef)) {
        state.SkipWithError("the formula has no program value at 1");
        return;
    }
    double t = 0.5;
    for (auto _ : state) {
        if (replay)
            benchmark::DoNotOptimize(k.engine.evaluate(1, t, k.aids.QuarticCoef));
        else
            benchmark::DoNotOptimize(f(t, k.engine, k.aids.QuarticCoef));
        t = t < 1.5 ? t + 1e-3 : 0.5;
    }
    state.counters["codes"] = static_cast<double>(typed.codes());
    state.counters["steps"] = static_cast<double>(f.steps());
    state.counters["registers"] = static_cast<double>(f.registers());
}

// Twenty codes with the header and "=", the operators' numbers logged with a 0 before them.
const char* const TwentyKeys = "T + ( T X 2 + 1 ) - T sin X T";
void EvaluateTwentyKeyFormula(benchmark::State& state) { evaluate(state, TwentyKeys, false); }
BENCHMARK(EvaluateTwentyKeyFormula)->Unit(benchmark::kMicrosecond);
void ReplayTwentyKeyFormula(benchmark::State& state) { evaluate(state, TwentyKeys, true); }
BENCHMARK(ReplayTwentyKeyFormula)->Unit(benchmark::kMicrosecond);

void EvaluateLongFormula(benchmark::State& state) { evaluate(state, longFormula(), false); }
BENCHMARK(EvaluateLongFormula)->Unit(benchmark::kMicrosecond);
void ReplayLongFormula(benchmark::State& state) { evaluate(state, longFormula(), true); }
BENCHMARK(ReplayLongFormula)->Unit(benchmark::kMicrosecond);

// Translating the long formula, as each solve, drawing and aid does once.
void CompileLongFormula(benchmark::State& state)
{
    Typed typed(longFormula());
    for (auto _ : state)
        benchmark::DoNotOptimize(calc::Formula(typed.k->engine, 1).steps());
}
BENCHMARK(CompileLongFormula)->Unit(benchmark::kMicrosecond);

// Each iteration solves a freshly typed formula: memories and stored answers start empty.
void solve(benchmark::State& state, const std::string& formula)
{
    long replays = 0, codes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto typed = std::make_unique<Typed>(formula);
        state.ResumeTiming();
        typed->d.click(typed->k->cmdTsolve);
        state.PauseTiming();
        replays = typed->replays;
        codes = typed->codes();
        typed.reset();
        state.ResumeTiming();
    }
    state.counters["replays"] = static_cast<double>(replays);
    state.counters["codes"] = static_cast<double>(codes);
}

void SolveMostReplayed(benchmark::State& state) { solve(state, MostReplayed); }
BENCHMARK(SolveMostReplayed)->Unit(benchmark::kMillisecond);

void SolveLongFormula(benchmark::State& state) { solve(state, longFormula()); }
BENCHMARK(SolveLongFormula)->Unit(benchmark::kMillisecond);

// The long formula scaled below 10^-13, as the most replayed one is.
void SolveLongFormulaNearZero(benchmark::State& state)
{
    solve(state, "( " + longFormula(220) + " ) X 1 exp 299 +/- cbrt");
}
BENCHMARK(SolveLongFormulaNearZero)->Unit(benchmark::kMillisecond);

// "=" after a new T where f is below 10^-13: f is judged at its own scale there before any
// polish, here on the long formula times 0 plus 10^-14, which has no root.
void EqualsAtASmallValueOfLongFormula(benchmark::State& state)
{
    const std::string formula = "( " + longFormula(220) + " ) X 0 + 1 exp 14 +/-";
    long replays = 0, codes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto typed = std::make_unique<Typed>(formula);
        state.ResumeTiming();
        for (const std::string& n : names("T= 2 ="))
            typed->d.click(key(*typed->k, n));
        state.PauseTiming();
        replays = typed->replays;
        codes = typed->codes();
        typed.reset();
        state.ResumeTiming();
    }
    state.counters["replays"] = static_cast<double>(replays);
    state.counters["codes"] = static_cast<double>(codes);
}
BENCHMARK(EqualsAtASmallValueOfLongFormula)->Unit(benchmark::kMillisecond);

// One drawing of the page, as zoom, pan, Next and Prior make.
void DrawLongFormula(benchmark::State& state)
{
    Typed typed(longFormula());
    typed.d.click(typed.k->cmdGraph);
    typed.replays = 0;
    long drawings = 0;
    for (auto _ : state) {
        typed.k->drawGraph();
        ++drawings;
    }
    state.counters["replays"] = static_cast<double>(typed.replays) / static_cast<double>(std::max(1L, drawings));
    state.counters["codes"] = static_cast<double>(typed.codes());
}
BENCHMARK(DrawLongFormula)->Unit(benchmark::kMillisecond);

// Opening the page on the formula of powers: the domain is analysed once, and again for each
// direction drawn.
void OpenGraphOnLongPowers(benchmark::State& state)
{
    Typed typed(longPowers());
    long replays = 0;
    for (auto _ : state) {
        typed.replays = 0;
        typed.d.click(typed.k->cmdGraph);
        replays = typed.replays;
        state.PauseTiming();
        typed.d.click(typed.k->cmdExitGraph);
        state.ResumeTiming();
    }
    state.counters["replays"] = static_cast<double>(replays);
    state.counters["codes"] = static_cast<double>(typed.codes());
}
BENCHMARK(OpenGraphOnLongPowers)->Unit(benchmark::kMillisecond);

void SolveLongPowers(benchmark::State& state) { solve(state, longPowers()); }
BENCHMARK(SolveLongPowers)->Unit(benchmark::kMillisecond);

// An aid on the long formula from 0.5 to 1.5, whose shape follows no standard form: the numeric
// method runs.
void aid(benchmark::State& state, ui::Button calc::KavoCalc::*button, const std::string& formula = longFormula())
{
    Typed typed(formula);
    calc::KavoCalc& k = *typed.k;
    typed.d.click(k.cmdAssist);
    long replays = 0;
    for (auto _ : state) {
        state.PauseTiming();
        calctest::state(k.engine).Memories[1] = 0.5;
        calctest::state(k.engine).Memories[2] = 1.5;
        typed.replays = 0;
        state.ResumeTiming();
        typed.d.click(k.*button);
        state.PauseTiming();
        replays = typed.replays;
        state.ResumeTiming();
    }
    state.counters["replays"] = static_cast<double>(replays);
    state.counters["codes"] = static_cast<double>(typed.codes());
}

void IntegralOfLongFormula(benchmark::State& state) { aid(state, &calc::KavoCalc::cmdIntegral); }
BENCHMARK(IntegralOfLongFormula)->Unit(benchmark::kMillisecond);

// The same on a short formula: from the click to the answer's box.
void IntegralOfShortFormula(benchmark::State& state) { aid(state, &calc::KavoCalc::cmdIntegral, TwentyKeys); }
BENCHMARK(IntegralOfShortFormula)->Unit(benchmark::kMillisecond);

void ExtremesOfLongFormula(benchmark::State& state) { aid(state, &calc::KavoCalc::cmdMinMax); }
BENCHMARK(ExtremesOfLongFormula)->Unit(benchmark::kMillisecond);

void LengthOfLongFormula(benchmark::State& state) { aid(state, &calc::KavoCalc::cmdLength); }
BENCHMARK(LengthOfLongFormula)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
