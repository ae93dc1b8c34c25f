// The program's memory on real widgets: every window open at once (resident and proportional
// set, and what is the program's own), and what each window leaves behind when it is closed and
// opened again a hundred times. Figures mean something only in a build without the sanitizers.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <string>
#include <string_view>

#include "app/artwork.h"
#include "app/windows.h"
#include "support/test_desktop.h"
#include "ui/qt/binder.h"
#include "ui/qt/pictures.h"
#include "window_names.h"

#include "program.h"

#include "resident.h"

namespace {

using benchsupport::Program;

void report(benchmark::State& state, const benchsupport::Memory& m)
{
    state.counters["rss_MB"] = m.rssKb / 1024;
    state.counters["pss_MB"] = m.pssKb / 1024;
    state.counters["own_MB"] = m.ownKb / 1024;
}

// The launcher alone, for comparison: what the other windows add.
void LauncherOnly(benchmark::State& state)
{
    Program p;
    for (auto _ : state)
        p.open(window::frmMain);
    report(state, benchsupport::memory());
}
BENCHMARK(LauncherOnly)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every window open, each drawn once, with what each added to the program's own memory.
void EveryWindowOpen(benchmark::State& state)
{
    Program p;
    for (auto _ : state) {
        for (const char* name : window::all) {
            const double before = benchsupport::memory().ownKb;
            p.open(name);
            state.counters[std::string("+") + name + "_MB"] = (benchsupport::memory().ownKb - before) / 1024;
        }
    }
    report(state, benchsupport::memory());
}
BENCHMARK(EveryWindowOpen)->Iterations(1)->Unit(benchmark::kMillisecond);


// Each window closed and opened again a hundred times after ten to settle: the growth per reopening.
void ReopenEach(benchmark::State& state, const char* name)
{
    Program p;
    p.open(window::frmMain);
    for (int i = 0; i < 10; ++i) {
        p.open(name);
        p.close(name);
    }
    const benchsupport::Memory before = benchsupport::memory();
    for (auto _ : state)
        for (int i = 0; i < 100; ++i) {
            p.open(name);
            p.close(name);
        }
    const benchsupport::Memory after = benchsupport::memory();
    const double reopenings = 100.0 * static_cast<double>(state.iterations());
    state.counters["rss_kB_per_reopen"] = (after.rssKb - before.rssKb) / reopenings;
    state.counters["own_kB_per_reopen"] = (after.ownKb - before.ownKb) / reopenings;
}

void registerReopenings()
{
    for (const char* name : window::all)
        if (std::string_view(name) != window::frmMain)
            benchmark::RegisterBenchmark((std::string("ReopenEach/") + name).c_str(), ReopenEach, name)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
}
const bool registered = (registerReopenings(), true);

}  // namespace
