// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator's slide-rule cover on real widgets (offscreen): what one move of its pictures
// costs the program, the model's tick and the binder's sync apart from the paint they cause.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalBlocker>
#include <QTimer>
#include <vector>

#include "calc/window/kavocalc.h"
#include "ui/input.h"
#include "window_names.h"

#include "program.h"

namespace {

using calc::KavoCalc;

using benchsupport::processCpuSeconds;
using benchsupport::Program;

// One cycle of the cover's ticks as its timer gives them, each synced and painted: the CPU
// time per tick that moved a picture, split into the tick with its sync and the paint.
void CoverMovesOffscreen(benchmark::State& state)
{
    Program p;
    p.open(window::frmMain);
    p.open(window::KavoCalc);
    auto& k = *p.d.desktop.form<KavoCalc>(KavoCalc::Name);
    // The wakes come from the loop alone: the timer's own would tick the cover on meanwhile.
    const QSignalBlocker ownWakes(p.binder.timer(k.tmrTimer2));
    double tick = 0, paint = 0;
    long long ticks = 0;
    for (auto _ : state) {
        long long elapsed = 0;
        while (elapsed < 2093LL * 25) {
            elapsed += k.tmrTimer2.Interval();
            const double a = processCpuSeconds();
            ui::input::tick(k.tmrTimer2);
            p.binder.sync();
            const double b = processCpuSeconds();
            QCoreApplication::processEvents();
            const double c = processCpuSeconds();
            tick += b - a;
            paint += c - b;
            ++ticks;
        }
    }
    state.counters["ticks_per_cycle"] = static_cast<double>(ticks) / static_cast<double>(state.iterations());
    state.counters["tick_sync_us"] = tick * 1e6 / static_cast<double>(ticks);
    state.counters["paint_us"] = paint * 1e6 / static_cast<double>(ticks);
    // What a cycle of 52.3 s costs in per cent of one core, had the ticks come at their times.
    state.counters["cycle_cpu_percent"] = 100 * (tick + paint) / static_cast<double>(state.iterations()) / 52.325;
}
BENCHMARK(CoverMovesOffscreen)->Unit(benchmark::kMillisecond)->Iterations(3);

// The launcher's pictures taking turns every two seconds: the CPU time of each turn in its
// first round of eleven, when each picture is drawn for the first time, and in the next.
void LauncherTurnsOffscreen(benchmark::State& state)
{
    Program p;
    p.open(window::frmMain);
    auto& m = *p.d.desktop.existing(window::frmMain);
    ui::Timer* timer = nullptr;
    for (ui::Control* c : m.controls())
        if (c->kind() == ui::Kind::Timer)
            timer = static_cast<ui::Timer*>(c);
    std::vector<double> rounds;
    for (auto _ : state) {
        const double a = processCpuSeconds();
        for (int i = 0; i < 11; ++i) {
            ui::input::tick(*timer);
            p.binder.sync();
            QCoreApplication::processEvents();
        }
        rounds.push_back((processCpuSeconds() - a) / 11);
    }
    state.counters["first_round_ms"] = rounds.front() * 1000;
    state.counters["later_round_ms"] = rounds.back() * 1000;
}
BENCHMARK(LauncherTurnsOffscreen)->Unit(benchmark::kMillisecond)->Iterations(3);

// What waking alone costs on this machine: an empty timer at the cover's pace of 40 a second
// for ten seconds, in per cent of one core. The cover wakes 715 times in its 52 s cycle.
void EmptyTimerAtCoverPace(benchmark::State& state)
{
    for (auto _ : state) {
        QTimer timer;
        timer.start(25);
        const double cpu = processCpuSeconds();
        QEventLoop loop;
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        state.counters["cpu_percent"] = 100 * (processCpuSeconds() - cpu) / 10;
    }
}
BENCHMARK(EmptyTimerAtCoverPace)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
