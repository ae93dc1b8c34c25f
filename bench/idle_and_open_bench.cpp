// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program costs while the user does little: a font's family resolved, a window opened
// on real widgets (offscreen: no display), and the wake-ups and processor time of the program
// left alone with the launcher, the calculator active with its cover or behind another window,
// and every window open.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <iterator>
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

#include "activity.h"
#include "program.h"



namespace {

using calc::KavoCalc;


using benchsupport::Activity;
using benchsupport::Program;

// Every control's font, every drawn text and every measure asks for its family.
void FontOfAControl(benchmark::State& state)
{
    const ui::Font arial{"Arial", 12, true};
    for (auto _ : state)
        benchmark::DoNotOptimize(ui::qt::toQFont(arial));
}
BENCHMARK(FontOfAControl);

// A window opened again in the same process on real widgets and drawn, then closed outside the
// timing: its pictures and Qt's caches are warm after the first round. What a user waits for on
// a first open is bench_x_display's.
void ReopenWindowOffscreen(benchmark::State& state, const char* name)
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
BENCHMARK_CAPTURE(ReopenWindowOffscreen, calculator, window::KavoCalc)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(ReopenWindowOffscreen, statistics, window::frmStatistics)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(ReopenWindowOffscreen, sum_chart, window::KavoSum)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(ReopenWindowOffscreen, about, window::frmAbout)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(ReopenWindowOffscreen, annuity, window::frmAnnuity)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(ReopenWindowOffscreen, present, window::frmPresent)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(ReopenWindowOffscreen, bond, window::frmBond)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(ReopenWindowOffscreen, loan, window::frmLoan)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(ReopenWindowOffscreen, gye, window::frmGye)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(ReopenWindowOffscreen, auto_loan, window::frmAuto)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(ReopenWindowOffscreen, equations, window::frmEqtns)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(ReopenWindowOffscreen, conversion, window::frmConver)->Unit(benchmark::kMillisecond)->Iterations(20);

// A window drawn whole again and handed to the display, as after it was covered: what the
// way its pixels reach the display server costs on a large paint.
void RepaintWholeOffscreen(benchmark::State& state, const char* name)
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
BENCHMARK_CAPTURE(RepaintWholeOffscreen, calculator, window::KavoCalc)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK_CAPTURE(RepaintWholeOffscreen, sum_chart, window::KavoSum)->Unit(benchmark::kMillisecond)->Iterations(50);

// A window opened for the first time in the program's run: its pictures not drawn yet. (Qt's
// own caches, of fonts and styles, stay warm from earlier runs in this process.)
void FirstOpenInWarmProcessOffscreen(benchmark::State& state, const char* name)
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
BENCHMARK_CAPTURE(FirstOpenInWarmProcessOffscreen, calculator, window::KavoCalc)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(FirstOpenInWarmProcessOffscreen, statistics, window::frmStatistics)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(FirstOpenInWarmProcessOffscreen, sum_chart, window::KavoSum)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(FirstOpenInWarmProcessOffscreen, about, window::frmAbout)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(FirstOpenInWarmProcessOffscreen, annuity, window::frmAnnuity)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(FirstOpenInWarmProcessOffscreen, present, window::frmPresent)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(FirstOpenInWarmProcessOffscreen, bond, window::frmBond)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(FirstOpenInWarmProcessOffscreen, loan, window::frmLoan)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(FirstOpenInWarmProcessOffscreen, gye, window::frmGye)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(FirstOpenInWarmProcessOffscreen, auto_loan, window::frmAuto)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(FirstOpenInWarmProcessOffscreen, equations, window::frmEqtns)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(FirstOpenInWarmProcessOffscreen, conversion, window::frmConver)->Unit(benchmark::kMillisecond)->Iterations(10);

// Every control hidden as the window opened shown at once, for the first time: what its panels'
// first showing costs, their widgets being made only then (all of them at once, the worst case).
void ShowHiddenFirstTimeOffscreen(benchmark::State& state, const char* name)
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
BENCHMARK_CAPTURE(ShowHiddenFirstTimeOffscreen, calculator, window::KavoCalc)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(ShowHiddenFirstTimeOffscreen, statistics, window::frmStatistics)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(ShowHiddenFirstTimeOffscreen, sum_chart, window::KavoSum)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(ShowHiddenFirstTimeOffscreen, equations, window::frmEqtns)->Unit(benchmark::kMillisecond)->Iterations(10);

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
// program takes meanwhile, in per cent of one core, and how often its threads wake, per second;
// with `cover`, how often that timer fired, per second.
void idleFor(benchmark::State& state, int seconds, const QTimer* cover = nullptr)
{
    for (auto _ : state) {
        long long fired = 0;
        QMetaObject::Connection counting;
        if (cover)
            counting = QObject::connect(cover, &QTimer::timeout, cover, [&fired] { ++fired; });
        const Activity before = Activity::now();
        QElapsedTimer wall;
        wall.start();
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        const Activity after = Activity::now();
        const double elapsed = static_cast<double>(wall.elapsed()) / 1000;
        state.counters["cpu_percent"] = 100 * (after.cpuSeconds - before.cpuSeconds) / elapsed;
        state.counters["wakeups_per_s"] = static_cast<double>(after.runs - before.runs) / elapsed;
        state.counters["switches_per_s"] = static_cast<double>(after.switches - before.switches) / elapsed;
        if (cover) {
            state.counters["cover_wakeups_per_s"] = static_cast<double>(fired) / elapsed;
            QObject::disconnect(counting);
        }
    }
}

// The window made the active one, as a click on it would.
void activate(Program& p, const char* name)
{
    QWidget* window = p.binder.window(*p.d.desktop.existing(name));
    window->activateWindow();
    QCoreApplication::processEvents();
    if (!window->isActiveWindow())
        std::fprintf(stderr, "%s did not become the active window\n", name);
}

// The launcher's pictures, each drawn once as its first round of turns would: what follows
// is what every later round costs.
void launcherWarm(Program& p)
{
    ui::Form& m = *p.d.desktop.existing(window::frmMain);
    for (ui::Control* c : m.controls())
        if (c->kind() == ui::Kind::Timer)
            for (int i = 0; i < 11; ++i) {
                ui::input::tick(static_cast<ui::Timer&>(*c));
                p.binder.sync();
                QCoreApplication::processEvents();
            }
}

// The program left alone for `state.range(0)` seconds: what runs while nobody does anything.
// The launcher alone, its pictures taking turns every two seconds.
void IdleLauncherAloneOffscreen(benchmark::State& state)
{
    Program p;
    p.open(window::frmMain);
    activate(p, window::frmMain);
    launcherWarm(p);
    idleFor(state, static_cast<int>(state.range(0)));
}
BENCHMARK(IdleLauncherAloneOffscreen)->Arg(6)->Iterations(1)->Unit(benchmark::kSecond);

// The calculator, its cover showing, the active window (the launcher open beside it): the
// cover's slide moves.
void IdleCalculatorActiveOffscreen(benchmark::State& state)
{
    Program p;
    p.open(window::frmMain);
    p.open(window::KavoCalc);
    launcherWarm(p);
    activate(p, window::KavoCalc);
    const auto& k = *p.d.desktop.form<KavoCalc>(KavoCalc::Name);
    idleFor(state, static_cast<int>(state.range(0)), p.binder.timer(k.tmrTimer2));
}
BENCHMARK(IdleCalculatorActiveOffscreen)->Arg(6)->Iterations(1)->Unit(benchmark::kSecond);

// The calculator with its cover behind another window (the About window, active, which has no
// caret to blink): its slide rests, and its timer wakes nothing.
void IdleCalculatorBehindOffscreen(benchmark::State& state)
{
    Program p;
    p.open(window::frmMain);
    p.open(window::KavoCalc);
    launcherWarm(p);
    p.open(window::frmAbout);
    activate(p, window::frmAbout);
    const auto& k = *p.d.desktop.form<KavoCalc>(KavoCalc::Name);
    idleFor(state, static_cast<int>(state.range(0)), p.binder.timer(k.tmrTimer2));
}
BENCHMARK(IdleCalculatorBehindOffscreen)->Arg(6)->Iterations(1)->Unit(benchmark::kSecond);

// Every window open, the last opened active: the calculator behind it.
void IdleEveryWindowOffscreen(benchmark::State& state)
{
    Program p;
    for (const char* name : window::all)
        p.open(name);
    launcherWarm(p);
    activate(p, window::all[std::size(window::all) - 1]);
    const auto& k = *p.d.desktop.form<KavoCalc>(KavoCalc::Name);
    idleFor(state, static_cast<int>(state.range(0)), p.binder.timer(k.tmrTimer2));
}
BENCHMARK(IdleEveryWindowOffscreen)->Arg(6)->Iterations(1)->Unit(benchmark::kSecond);

// The calculator and the launcher both minimised: nothing is in view, and nothing should run.
void IdleAllMinimisedOffscreen(benchmark::State& state)
{
    Program p;
    p.open(window::frmMain);
    p.open(window::KavoCalc);
    for (const char* name : {window::frmMain, window::KavoCalc})
        p.binder.window(*p.d.desktop.existing(name))->showMinimized();
    QCoreApplication::processEvents();
    const auto& k = *p.d.desktop.form<KavoCalc>(KavoCalc::Name);
    idleFor(state, static_cast<int>(state.range(0)), p.binder.timer(k.tmrTimer2));
}
BENCHMARK(IdleAllMinimisedOffscreen)->Arg(6)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
