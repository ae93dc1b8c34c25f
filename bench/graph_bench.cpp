// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One drawing of the graph page: up to 2 × 998 silent replays of the formula, each step's
// segment on the page. Zoom, pan, Next and Prior are each one such drawing; it should stay
// within a frame (16 ms) in a release build.
#include <benchmark/benchmark.h>

#include <variant>

#include "calc/window/kavocalc.h"
#include "calc/windows.h"
#include "shell/windows.h"
#include "support/engine_access.h"
#include "support/test_desktop.h"

#include "calc_rows.h"

using benchsupport::openCalculator;
using benchsupport::saveRow;

namespace {


void draw(benchmark::State& state, calc::KavoCalc& k)
{
    for (auto _ : state) {
        k.drawGraph();
        benchmark::DoNotOptimize(k.picGraph.ops().size());
    }
    state.counters["segments"] = static_cast<double>(k.picGraph.ops().size());
}

// Gallery curve 15, sin T: it crosses the page, 2 × about 245 steps.
void DrawGallerySine(benchmark::State& state)
{
    testsupport::TestDesktop d;
    calc::KavoCalc& k = openCalculator(d);
    k.cmdGraph_Click();
    while (k.graph.DemoNumber.number() != 15)
        k.cmdGoNext_Click();
    draw(state, k);
}
BENCHMARK(DrawGallerySine)->Unit(benchmark::kMillisecond);

// A saved formula, ( T² - 2 ) X sin T, zoomed out to 70 twips a unit, where its steps are
// smallest and it stays on the page over most of the width.
void DrawFormulaZoomedOut(benchmark::State& state)
{
    testsupport::TestDesktop d;
    calc::KavoCalc& k = openCalculator(d);
    k.cmdTeqn_Click();
    const std::vector<int16_t> codes = {32, 42, 99, 18, 33, 52, 21, 2, 19, 23, 33, 36, 22};
    saveRow(k, codes);
    auto& row = calctest::state(k.engine).EntryTable[1];
    row[calc::column::EqnState] = calc::eqn::Complete;
    row[calc::column::InitialT] = 0.1;
    k.ScrForm.setValue(1);
    k.cmdGraph_Click();
    k.graph.GraphScale = 70;
    draw(state, k);
}
BENCHMARK(DrawFormulaZoomedOut)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
