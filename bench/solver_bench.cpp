// The root finder's bisection, polish and finishing of one root: on a plain function, and on a
// typed formula, where each of its evaluations is a silent replay.
#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>

#include "calc/engine/kavocalc.h"
#include "calc/solver/root_refiner.h"
#include "calc/windows.h"
#include "shell/windows.h"
#include "support/test_desktop.h"

namespace {

void refine(benchmark::State& state, const calc::Evaluation& f, double p, double n)
{
    for (auto _ : state) {
        calc::RootState s;
        s.TracePrevT = p;
        s.TracePrevY = *f(p);
        s.TraceNextT = n;
        s.TraceNextY = *f(n);
        s.SolveStep = -50;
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
    shell::registerShellWindows(d.desktop);
    calc::registerCalcWindows(d.desktop);
    d.desktop.show(calc::KavoCalc::Name);
    auto& k = *d.desktop.form<calc::KavoCalc>(calc::KavoCalc::Name);
    k.cmdTeqn_Click();
    const std::vector<int16_t> codes = {32, 41, 99, 33, 23, 3, 21, 18, 33, 20, 1, 19, 24, 2, 20, 0, 11, 5, 22};
    auto& row = k.EntryTable[1];
    for (size_t i = 0; i < codes.size(); ++i)
        row[calc::column::Log + i] = codes[i];
    row[calc::column::LastCode] = static_cast<int>(codes.size()) - 1;
    refine(state, [&k](double t) { return k.evaluate(1, t); }, -0.3, 0.2);
}
BENCHMARK(RefineRootAtZeroOfAFormula);

}  // namespace

BENCHMARK_MAIN();
