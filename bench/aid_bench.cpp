// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A numeric integral of the calculus aids: 10001 evaluations of f by Simpson's rule, on a plain
// function (the method alone) and on a typed formula, where each evaluation is a silent replay.
#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>

#include "calc/assist/aid_math.h"
#include "calc/window/kavocalc.h"
#include "calc/windows.h"
#include "shell/windows.h"
#include "support/test_desktop.h"

#include "calc_rows.h"

using benchsupport::openCalculator;
using benchsupport::saveRow;

namespace {

void integrate(benchmark::State& state, const calc::Evaluation& f)
{
    for (auto _ : state) {
        const calc::aid::NumericAnswer r = calc::aid::numericIntegral(f, 0, 1);
        benchmark::DoNotOptimize(r.value);
        state.counters["evaluations"] = r.evaluations;
        state.counters["integral"] = r.value;
    }
}

void IntegralOfAFunction(benchmark::State& state)
{
    integrate(state, [](double t) { return std::optional<double>(std::exp(-t * t)); });
}
BENCHMARK(IntegralOfAFunction)->Unit(benchmark::kMillisecond);

// The header, then T x² +/- e^x + T X 2 =: e^(-T²) + 2T, whose integral on [0, 1] is 1.746824.
void IntegralOfAFormula(benchmark::State& state)
{
    testsupport::TestDesktop d;
    auto& k = openCalculator(d);
    k.cmdTeqn_Click();
    const std::vector<int16_t> codes = {32, 41, 99, 33, 52, 12, 55, 20, 33, 23, 2, 22};
    saveRow(k, codes);
    integrate(state, [&k](double t) { return k.evaluate(1, t); });
}
BENCHMARK(IntegralOfAFormula)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
