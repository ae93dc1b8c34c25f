// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The recognition of a standard form in a typed formula: 23 silent replays of its keys, the
// fits of all 35 forms and their tests at 14 samples. T·e^T follows no form, so every sample
// is taken and the calculator's functions run for the forms that survive the longest.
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

void RecogniseNoForm(benchmark::State& state)
{
    testsupport::TestDesktop d;
    auto& k = openCalculator(d);
    k.cmdTeqn_Click();
    // T e^x X T =
    const std::vector<int16_t> codes = {32, 41, 99, 33, 55, 23, 33, 22};
    saveRow(k, codes);
    auto& row = calctest::state(k.engine).EntryTable[1];
    row[calc::column::EqnState] = calc::eqn::Complete;
    calctest::state(k.engine).Memories[1] = 0.5;
    calctest::state(k.engine).Memories[2] = 1.5;
    k.setUpAid();
    if (!k.aids.AssistReady) {
        state.SkipWithError("the set-up refused the formula");
        return;
    }
    for (auto _ : state) {
        k.aids.FormCode = calc::NoForm;
        k.findStandardForm();
        benchmark::DoNotOptimize(k.aids.FormCode);
    }
}
BENCHMARK(RecogniseNoForm);

}  // namespace

BENCHMARK_MAIN();
