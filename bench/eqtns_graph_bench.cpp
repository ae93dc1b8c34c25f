// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The equation window's graph on real widgets (offscreen): what one click on Graph or on a
// zoom button costs the program, from the click through the redraw to the painted panel, and
// how many drawing operations the panel's picture holds.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <utility>
#include <vector>

#include "equations/frmEqtns.h"
#include "window_names.h"

#include "program.h"

namespace {

using benchsupport::PaintCounter;
using benchsupport::processCpuSeconds;
using equations::frmEqtns;

using Typed = std::vector<std::pair<int, const char*>>;

struct Equation {
    int kind;
    Typed typed;
};
// x + y + z = 6, x - y + z = 2, 2x + y - z = 1: three planes' traces, each swept along the
// columns and the rows.
const Equation ThreeUnknowns = {4,
                                {{1, "1"}, {2, "1"}, {3, "1"}, {4, "6"}, {5, "1"}, {6, "-1"}, {7, "1"}, {8, "2"},
                                 {9, "2"}, {10, "1"}, {11, "-1"}, {12, "1"}}};
// x + y = 3, x - y = 1.
const Equation TwoUnknowns = {3, {{1, "1"}, {2, "1"}, {3, "3"}, {5, "1"}, {6, "-1"}, {7, "1"}}};
// x^3 - 6x^2 + 11x - 6: a stroke per column and the points over them.
const Equation Cubic = {2, {{1, "1"}, {2, "-6"}, {3, "11"}, {4, "-6"}}};

struct EquationWindow {
    benchsupport::Program p;
    frmEqtns* w = nullptr;
    PaintCounter counter;

    explicit EquationWindow(const Equation& e)
    {
        p.open(window::frmMain);
        p.open(window::frmEqtns);
        w = p.d.desktop.form<frmEqtns>(frmEqtns::Name);
        if (e.kind != w->EqnKind)
            p.d.click(w->optEqn[e.kind]);
        for (const auto& [n, text] : e.typed)
            p.d.type(w->txtBBB[n], text, &w->cmdCalc);
        p.binder.sync();
        QCoreApplication::processEvents();
        QCoreApplication::instance()->installEventFilter(&counter);
    }
    ~EquationWindow() { QCoreApplication::instance()->removeEventFilter(&counter); }

    // A click as the user gives it, then what it asked for painted as the event loop would;
    // the processor time it took.
    double click(ui::Control& button)
    {
        const double start = processCpuSeconds();
        static_cast<QAbstractButton*>(p.binder.widget(button))->click();
        QCoreApplication::processEvents();
        return processCpuSeconds() - start;
    }
};

void report(benchmark::State& state, const EquationWindow& e, double cpu, long long clicks, long long paints)
{
    state.counters["cpu_ms_per_click"] = cpu * 1e3 / static_cast<double>(clicks);
    state.counters["paints_per_click"] = static_cast<double>(paints) / static_cast<double>(clicks);
    state.counters["ops"] = static_cast<double>(e.w->picGraph.ops().size());
}

// Graph, from the coefficients to the drawn panel; Return between two, outside the count.
void GraphClickOffscreen(benchmark::State& state, const Equation& equation)
{
    EquationWindow e(equation);
    double cpu = 0;
    long long clicks = 0, paints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (e.w->picGraph.Visible())
            e.click(e.w->cmdReturn);
        state.ResumeTiming();
        const long long before = e.counter.paints;
        cpu += e.click(e.w->cmdGraph);
        paints += e.counter.paints - before;
        ++clicks;
    }
    report(state, e, cpu, clicks, paints);
}

// Zoom + and Zoom - in turn on the first view, so the view keeps its size.
void ZoomClickOffscreen(benchmark::State& state, const Equation& equation)
{
    EquationWindow e(equation);
    e.click(e.w->cmdGraph);
    double cpu = 0;
    long long clicks = 0, paints = 0;
    for (auto _ : state) {
        const long long before = e.counter.paints;
        cpu += e.click(e.w->cmdZoom[clicks % 2]);
        paints += e.counter.paints - before;
        ++clicks;
    }
    report(state, e, cpu, clicks, paints);
}

BENCHMARK_CAPTURE(GraphClickOffscreen, ThreeUnknowns, ThreeUnknowns)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ZoomClickOffscreen, ThreeUnknowns, ThreeUnknowns)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GraphClickOffscreen, TwoUnknowns, TwoUnknowns)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ZoomClickOffscreen, TwoUnknowns, TwoUnknowns)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GraphClickOffscreen, Cubic, Cubic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ZoomClickOffscreen, Cubic, Cubic)->Unit(benchmark::kMillisecond);

}  // namespace
