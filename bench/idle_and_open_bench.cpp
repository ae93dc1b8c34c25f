// What the program costs while the user does little: a font's family resolved, a window opened
// on real widgets, the memory a closed and reopened window leaves behind, and the wake-ups and
// processor time of the calculator's slide-rule cover while it shows. Memory figures mean
// something only in a build without the sanitizers.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <ctime>
#include <vector>

#include "app/artwork.h"
#include "app/windows.h"
#include "calc/window/kavocalc.h"
#include "support/test_desktop.h"
#include "ui/form.h"
#include "ui/qt/binder.h"
#include "ui/qt/metrics.h"
#include "ui/qt/pictures.h"
#include "window_names.h"

#include "program.h"



namespace {

using calc::KavoCalc;


using benchsupport::Program;
using benchsupport::processCpuSeconds;

// Every control's font, every drawn text and every measure asks for its family.
void FontOfAControl(benchmark::State& state)
{
    const ui::Font arial{"Arial", 12, true};
    for (auto _ : state)
        benchmark::DoNotOptimize(ui::qt::toQFont(arial));
}
BENCHMARK(FontOfAControl);

// A window opened on real widgets and drawn, then closed outside the timing.
void OpenWindow(benchmark::State& state, const char* name)
{
    Program p;
    p.open(window::frmMain);
    for (auto _ : state) {
        p.open(name);
        state.PauseTiming();
        p.close(name);
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(OpenWindow, calculator, window::KavoCalc)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(OpenWindow, statistics, window::frmStatistics)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(OpenWindow, sum_chart, window::KavoSum)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(OpenWindow, about, window::frmAbout)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(OpenWindow, annuity, window::frmAnnuity)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(OpenWindow, present, window::frmPresent)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(OpenWindow, bond, window::frmBond)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(OpenWindow, loan, window::frmLoan)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(OpenWindow, gye, window::frmGye)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(OpenWindow, auto_loan, window::frmAuto)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(OpenWindow, equations, window::frmEqtns)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(OpenWindow, conversion, window::frmConver)->Unit(benchmark::kMillisecond)->Iterations(20);

// A window drawn whole again and handed to the display, as after it was covered: what the
// way its pixels reach the display server costs on a large paint.
void RepaintWhole(benchmark::State& state, const char* name)
{
    Program p;
    p.open(window::frmMain);
    p.open(name);
    QWidget* window = p.binder.window(*p.d.desktop.existing(name));
    for (auto _ : state) {
        window->repaint();
        QCoreApplication::processEvents();
    }
}
BENCHMARK_CAPTURE(RepaintWhole, calculator, window::KavoCalc)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK_CAPTURE(RepaintWhole, sum_chart, window::KavoSum)->Unit(benchmark::kMillisecond)->Iterations(50);

// A window opened for the first time in the program's run: its pictures not drawn yet. (Qt's
// own caches, of fonts and styles, stay warm from earlier runs in this process.)
void OpenFirstTime(benchmark::State& state, const char* name)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            Program p;
            p.open(window::frmMain);
            state.ResumeTiming();
            p.open(name);
            state.PauseTiming();
            p.close(name);
        }
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(OpenFirstTime, calculator, window::KavoCalc)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(OpenFirstTime, statistics, window::frmStatistics)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(OpenFirstTime, sum_chart, window::KavoSum)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(OpenFirstTime, about, window::frmAbout)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(OpenFirstTime, annuity, window::frmAnnuity)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(OpenFirstTime, present, window::frmPresent)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(OpenFirstTime, bond, window::frmBond)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(OpenFirstTime, loan, window::frmLoan)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(OpenFirstTime, gye, window::frmGye)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(OpenFirstTime, auto_loan, window::frmAuto)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(OpenFirstTime, equations, window::frmEqtns)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(OpenFirstTime, conversion, window::frmConver)->Unit(benchmark::kMillisecond)->Iterations(10);

// Every control hidden as the window opened shown at once, for the first time: what its panels'
// first showing costs, their widgets being made only then (all of them at once, the worst case).
void ShowHiddenFirstTime(benchmark::State& state, const char* name)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            Program p;
            p.open(window::frmMain);
            p.open(name);
            std::vector<ui::Control*> hidden;
            for (ui::Control* c : p.d.desktop.existing(name)->controls())
                if (!c->Visible())
                    hidden.push_back(c);
            state.ResumeTiming();
            for (ui::Control* c : hidden)
                c->setVisible(true);
            p.binder.sync();
            QCoreApplication::processEvents();
            state.PauseTiming();
            p.close(name);
        }
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(ShowHiddenFirstTime, calculator, window::KavoCalc)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(ShowHiddenFirstTime, statistics, window::frmStatistics)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(ShowHiddenFirstTime, sum_chart, window::KavoSum)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(ShowHiddenFirstTime, equations, window::frmEqtns)->Unit(benchmark::kMillisecond)->Iterations(10);

// The cover's timer over one cycle of its animation (2093 ticks of 25 ms): how often the
// program wakes for it, counted on the model.
void CoverWakeupsPerCycle(benchmark::State& state)
{
    testsupport::TestDesktop d;
    app::registerAllWindows(d.desktop);
    d.desktop.show(KavoCalc::Name);
    auto& k = *d.desktop.form<KavoCalc>(KavoCalc::Name);
    long long wakeups = 0;
    for (auto _ : state) {
        long long elapsed = 0;
        while (elapsed < 2093LL * 25) {
            elapsed += k.tmrTimer2.Interval();
            d.tick(k.tmrTimer2);
            ++wakeups;
        }
    }
    state.counters["wakeups_per_cycle"] = static_cast<double>(wakeups) / static_cast<double>(state.iterations());
}
BENCHMARK(CoverWakeupsPerCycle)->Unit(benchmark::kMillisecond);

// The event loop left to run for `seconds`, the user doing nothing: the processor time the
// program takes meanwhile, in per cent of one core.
void idleFor(benchmark::State& state, int64_t seconds)
{
    for (auto _ : state) {
        const double cpu = processCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        QEventLoop loop;
        QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
        loop.exec();
        state.counters["cpu_percent"] = 100 * (processCpuSeconds() - cpu) / (static_cast<double>(wall.elapsed()) / 1000);
    }
}

// The launcher's pictures take turns every two seconds; in their first round each is drawn as
// it first shows.
void letFirstRoundPass()
{
    QEventLoop firstRound;
    QTimer::singleShot(23000, &firstRound, &QEventLoop::quit);
    firstRound.exec();
}

// The calculator open on real widgets with its cover showing, the user doing nothing: the
// processor time the program takes, in per cent of one core, over `state.range(0)` seconds,
// from the calculator's opening or (state.range(2) = 1) once the launcher's first round has
// passed. With both windows minimised (state.range(1) = 1) nothing is in view, and nothing
// should run.
void IdleWithCover(benchmark::State& state)
{
    Program p;
    p.open(window::frmMain);
    p.open(window::KavoCalc);
    if (state.range(1) != 0)
        for (const char* name : {window::frmMain, window::KavoCalc})
            p.binder.window(*p.d.desktop.existing(name))->showMinimized();
    if (state.range(2) != 0)
        letFirstRoundPass();
    idleFor(state, state.range(0));
}
BENCHMARK(IdleWithCover)
    ->Args({53, 0, 0})
    ->Args({53, 0, 1})
    ->Args({10, 1, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The launcher alone, its pictures taking turns: `state.range(0)` seconds, after their first round.
void IdleLauncherAlone(benchmark::State& state)
{
    Program p;
    p.open(window::frmMain);
    letFirstRoundPass();
    idleFor(state, state.range(0));
}
BENCHMARK(IdleLauncherAlone)->Arg(44)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
