// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A solve replays a saved formula thousands of times: the cost of one silent replay.
#include <benchmark/benchmark.h>

#include "calc/window/kavocalc.h"
#include "calc/windows.h"
#include "shell/windows.h"
#include "support/engine_access.h"
#include "support/test_desktop.h"

#include "calc_rows.h"

using benchsupport::openCalculator;
using benchsupport::saveRow;

namespace {

// The header, then 12 + 34 X 5 - 6 / 7 + 8 X 90 - 12 =: twenty keys.
const std::vector<int16_t> Twenty = {32, 41, 99, 1, 2, 20, 3, 4, 23, 5, 21, 6, 24, 7, 20, 8, 23, 9, 0, 21, 1, 2, 22};

// The header, then 1 + 1 + ... + 1 =.
std::vector<int16_t> longRow(int keys)
{
    std::vector<int16_t> codes = {32, 41, 99};
    while (static_cast<int>(codes.size()) < keys + 1) {
        codes.push_back(1);
        codes.push_back(20);
    }
    codes.push_back(1);
    codes.push_back(22);
    return codes;
}


void replay(benchmark::State& state, const std::vector<int16_t>& codes)
{
    testsupport::TestDesktop d;
    calc::KavoCalc& k = openCalculator(d);
    saveRow(k, codes);
    calctest::state(k.engine).EqnOpen = true;  // as the solver runs it
    calctest::state(k.engine).EntryIndex = 1;
    calctest::state(k.engine).EqnState = calc::eqn::Silent;
    calctest::state(k.engine).Recording = false;
    for (auto _ : state) {
        k.act([&](calc::KeyEngine& e) { return e.replayRow(); });
        benchmark::DoNotOptimize(k.Readout.Caption());
    }
    state.counters["codes"] = static_cast<double>(codes.size());
}

void ReplayTwentyKeys(benchmark::State& state) { replay(state, Twenty); }
BENCHMARK(ReplayTwentyKeys);

void ReplayThreeHundredKeys(benchmark::State& state) { replay(state, longRow(300)); }
BENCHMARK(ReplayThreeHundredKeys);

// The header, then 2 sqrt + 3 log X 1 e^x - 4 1/x + 5 n! =: function keys in a formula.
void ReplayFunctionKeys(benchmark::State& state)
{
    replay(state, {32, 41, 99, 2, 58, 20, 3, 57, 23, 1, 55, 21, 4, 51, 20, 5, 46, 22});
}
BENCHMARK(ReplayFunctionKeys);

// The header, then 12 sin + 400 tan X 2 cos + 1 Hyp sin =: the circular keys reduce their
// argument in many digits.
void ReplayTrigKeys(benchmark::State& state)
{
    replay(state, {32, 41, 99, 1, 2, 36, 20, 4, 0, 0, 34, 23, 2, 35, 20, 1, 43, 36, 22});
}
BENCHMARK(ReplayTrigKeys);

// One evaluation of a formula in T as the solver runs it, about 7,400 times per solve:
// 2 X T x2 + 3 X T - ( T + 1 ) / ( T + 2 ) + 7 X T x^y 3 - 5 =, thirty keys after the header.
void EvaluateThirtyKeyFormula(benchmark::State& state)
{
    testsupport::TestDesktop d;
    calc::KavoCalc& k = openCalculator(d);
    k.cmdTeqn_Click();
    const std::vector<int16_t> codes = {32, 41, 99, 2, 23, 33, 52, 20, 3, 23, 33, 21, 18, 33, 20, 1, 19,
                                        24, 18, 33, 20, 2, 19, 20, 7, 23, 33, 27, 3, 21, 5, 22};
    saveRow(k, codes);
    double t = 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(k.evaluate(1, t));
        t += 1e-3;
    }
    state.counters["codes"] = static_cast<double>(codes.size());
}
BENCHMARK(EvaluateThirtyKeyFormula);

// The domain analysis before each solve and each graph: its worst keys are the powers and
// roots, each probing the whole formula before it up to eight times. Five T x^y T, five
// T root T, three T tan and ( T - 1 ) ln: fifty-nine codes.
void DomainOfPowersRootsAndPoles(benchmark::State& state)
{
    testsupport::TestDesktop d;
    calc::KavoCalc& k = openCalculator(d);
    k.cmdTeqn_Click();
    std::vector<int16_t> codes = {32, 41, 99};
    for (int16_t key : {27, 31})
        for (int i = 0; i < 5; ++i)
            codes.insert(codes.end(), {33, key, 33, 20});
    for (int i = 0; i < 3; ++i)
        codes.insert(codes.end(), {33, 34, 20});
    codes.insert(codes.end(), {18, 33, 21, 1, 19, 56, 22});
    saveRow(k, codes);
    calctest::state(k.engine).EntryIndex = 1;
    for (auto _ : state) {
        k.analyseDomain();
        benchmark::DoNotOptimize(k.solver.DomainTable.lower());
    }
    state.counters["codes"] = static_cast<double>(codes.size());
}
BENCHMARK(DomainOfPowersRootsAndPoles);

// The largest factorial the key takes, from its mantissa and exponent: one key press.
void LargestFactorial(benchmark::State& state)
{
    testsupport::TestDesktop d;
    calc::KavoCalc& k = openCalculator(d);
    for (auto _ : state) {
        calctest::face(k.engine).Readout.setCaption("123456789");
        k.act(&calc::KeyEngine::nFac_Click);
        benchmark::DoNotOptimize(k.engine.state().CalcText[0]);
    }
}
BENCHMARK(LargestFactorial);

}  // namespace

BENCHMARK_MAIN();
