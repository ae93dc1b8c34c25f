// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The root finder's bisection, polish and finishing of one root: on a plain function, and on a
// typed formula, where each of its evaluations is a silent replay. Then whole solves of the
// "solve" key on formulas typed with the keys: a solve must not keep the window waiting.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "calc/window/kavocalc.h"
#include "calc/solver/root_march.h"
#include "calc/solver/root_refiner.h"
#include "calc/windows.h"
#include "shell/windows.h"
#include "support/test_desktop.h"

#include "calc_rows.h"

using benchsupport::openCalculator;
using benchsupport::saveRow;

namespace {

void refine(benchmark::State& state, const calc::Evaluation& f, double p, double n)
{
    for (auto _ : state) {
        calc::RootState s;
        s.TracePrevT = p;
        s.TracePrevY = *f(p);
        s.TraceNextT = n;
        s.TraceNextY = *f(n);
        calc::RootRefiner r(s, f);
        r.cross();
        r.finish();
        benchmark::DoNotOptimize(s.RootT);
        state.counters["evaluations"] = r.evaluations();
    }
}

// sin on [3, 3.5]: the bracket narrows to the relative width, then the polish.
void RefineSine(benchmark::State& state)
{
    refine(state, [](double t) { return std::optional<double>(std::sin(t)); }, 3, 3.5);
}
BENCHMARK(RefineSine);

// T on [-0.3, 0.2]: next to 0 the midpoint stops moving, so all 707 midpoints are evaluated.
void RefineRootAtZero(benchmark::State& state)
{
    refine(state, [](double t) { return std::optional<double>(t); }, -0.3, 0.2);
}
BENCHMARK(RefineRootAtZero);

// The same bracket of T X 3 - ( T + 1 ) / 2 + 0.5 (a root at 0, f = 2.5 T) on the calculator.
void RefineRootAtZeroOfAFormula(benchmark::State& state)
{
    testsupport::TestDesktop d;
    auto& k = openCalculator(d);
    k.cmdTeqn_Click();
    const std::vector<int16_t> codes = {32, 41, 99, 33, 23, 3, 21, 18, 33, 20, 1, 19, 24, 2, 20, 0, 11, 5, 22};
    saveRow(k, codes);
    refine(state, [&k](double t) { return k.evaluate(1, t); }, -0.3, 0.2);
}
BENCHMARK(RefineRootAtZeroOfAFormula);

// The march alone on sin T from 0.5: three roots up and three down, each bisected and finished.
void MarchSine(benchmark::State& state)
{
    calc::domain::Table table;
    for (auto _ : state) {
        calc::MarchState s;
        int16_t domainErrors = 0;
        int roots = 0;
        calc::MarchHooks hooks;
        hooks.count = [&] {
            ++roots;
            s.resetPhase();
        };
        calc::RootMarch m(s, [](double t) { return std::optional<double>(std::sin(t)); }, table, domainErrors, hooks);
        m.solveUpDown(0.5);
        benchmark::DoNotOptimize(s.RootT);
        state.counters["evaluations"] = m.evaluations();
        state.counters["roots"] = roots;
    }
}
BENCHMARK(MarchSine);

using Keys = std::vector<ui::Button*> (*)(calc::KavoCalc&);

// The calculator with a formula typed key by key and ended with "=", and T given; the keys
// are the window's buttons, clicked.
struct TypedFormula {
    testsupport::TestDesktop d;
    calc::KavoCalc* k = nullptr;

    TypedFormula(Keys keys, Keys tValue)
    {
        k = &openCalculator(d);
        for (ui::Button* b : keys(*k))
            d.click(*b);
        for (ui::Button* b : tValue(*k))
            d.click(*b);
    }
};

// Each iteration solves a freshly typed formula: memories and stored answers start empty.
void solve(benchmark::State& state, Keys formula, Keys tValue)
{
    double roots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto typed = std::make_unique<TypedFormula>(formula, tValue);
        state.ResumeTiming();
        typed->d.click(typed->k->cmdTsolve);
        state.PauseTiming();
        roots = typed->k->engine.state().EntryTable[1][calc::column::AnswerCount].number();
        typed.reset();
        state.ResumeTiming();
    }
    state.counters["roots"] = roots;
}

std::vector<ui::Button*> noT(calc::KavoCalc&) { return {}; }

// T - 2 from 1: one root up, 239 steps down.
void SolveLine(benchmark::State& state)
{
    solve(
        state,
        [](calc::KavoCalc& k) {
            return std::vector<ui::Button*>{&k.cmdTeqn, &k.cmdTform, &k.cmdT, &k.Operator[1], &k.Number[2], &k.Operator[2]};
        },
        noT);
}
BENCHMARK(SolveLine)->Unit(benchmark::kMillisecond);

// sin T = 0.5 in degrees, from 10: 30, 150 and 390 up, -210, -330 and -570 down.
void SolveSineInDegrees(benchmark::State& state)
{
    solve(
        state,
        [](calc::KavoCalc& k) {
            return std::vector<ui::Button*>{&k.cmdDeg,      &k.cmdTeqn,   &k.cmdTform,  &k.cmdT,      &k.SSin,
                                            &k.Operator[1], &k.Number[0], &k.cmdDeci,   &k.Number[5], &k.Operator[2]};
        },
        [](calc::KavoCalc& k) { return std::vector<ui::Button*>{&k.cmdTvalue, &k.Number[1], &k.Number[0], &k.Operator[2]}; });
}
BENCHMARK(SolveSineInDegrees)->Unit(benchmark::kMillisecond);

// (T - 1) X (T - 2) X (T - 3) from 0.5: three roots up.
void SolveCubicWithThreeRoots(benchmark::State& state)
{
    solve(
        state,
        [](calc::KavoCalc& k) {
            std::vector<ui::Button*> keys{&k.cmdTeqn, &k.cmdTform};
            for (int root = 1; root <= 3; ++root) {
                for (ui::Button* b : {&k.cmdOpenP, &k.cmdT, &k.Operator[1], &k.Number[static_cast<size_t>(root)], &k.cmdCloseP})
                    keys.push_back(b);
                keys.push_back(root < 3 ? &k.Operator[3] : &k.Operator[2]);
            }
            return keys;
        },
        [](calc::KavoCalc& k) {
            return std::vector<ui::Button*>{&k.cmdTvalue, &k.Number[0], &k.cmdDeci, &k.Number[5], &k.Operator[2]};
        });
}
BENCHMARK(SolveCubicWithThreeRoots)->Unit(benchmark::kMillisecond);

// The worst case the counters allow: sin T / sqrt(sin² T) + T / 1000 jumps across 0 at every
// multiple of π without a root there, and without a flat stretch, so every bisection runs all
// its 707 midpoints, the turning points bisect again, and the eighth bisection of a direction
// ends it.
void SolveCounterBound(benchmark::State& state)
{
    solve(
        state,
        [](calc::KavoCalc& k) {
            return std::vector<ui::Button*>{&k.cmdRad,      &k.cmdTeqn,     &k.cmdTform,    &k.cmdT,        &k.SSin,
                                            &k.Operator[4], &k.cmdOpenP,    &k.cmdT,        &k.SSin,        &k.Squar,
                                            &k.SqRt,        &k.cmdCloseP,   &k.Operator[0], &k.cmdT,        &k.Operator[4],
                                            &k.Number[1],   &k.Number[0],   &k.Number[0],   &k.Number[0],   &k.Operator[2]};
        },
        noT);
}
BENCHMARK(SolveCounterBound)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
