// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a save of the kept work costs. The windows' thread's part: the figures captured when the
// save is asked for, and the outcome applied when it comes back; and the whole save, reading,
// merging, writing and both flushes to the disk included. For the work of a user who opened
// every window once, and for a large work: 33 memories, 33 calculations, 32 saved formulas of
// about 300 codes and 1,000 statistics values (about 210 KB). Run on one core as well
// (taskset -c 0): the windows' part is what a user waits for whatever the machine does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "app/kept_work.h"
#include "app/windows.h"
#include "calc/window/kavocalc.h"
#include "kept/document.h"
#include "support/engine_access.h"
#include "support/test_desktop.h"
#include "window_names.h"

namespace {

namespace fs = std::filesystem;

struct Work {
    explicit Work(bool large)
    {
        char pattern[] = "/tmp/vantorel-bench-XXXXXX";
        folder = ::mkdtemp(pattern);
        app::registerAllWindows(d.desktop);
        d.desktop.show(window::frmMain);
        for (const app::KeptWindow& w : app::keptWindows())
            d.desktop.show(w.name);
        if (large)
            fill();
        calc = d.desktop.form<calc::KavoCalc>(window::KavoCalc);
        work.emplace(d.desktop, folder, false);
        work->start(0);
        work->saveIfChanged();
        bytes = fs::file_size(folder + "/work.json");
    }
    ~Work()
    {
        work.reset();
        fs::remove_all(folder);
    }

    // The large work, put in as a start takes it back.
    void fill()
    {
        kept::Tree windows = app::keptRecords(d.desktop);
        kept::Tree& c = windows[window::KavoCalc];
        for (int m = 1; m <= 33; ++m)
            c["Memories"][static_cast<size_t>(m)] = {{"d", 1234.5678 * m}};
        for (int r = 1; r <= 33; ++r) {
            const auto i = static_cast<size_t>(r);
            c["CalcText"][i] = " 12345.678 + 98765.4321 X " + std::to_string(r) + " =";
            c["CalcResult"][i] = std::to_string(12345.678 + 98765.4321 * r);
            kept::Tree codes = kept::Tree::array();
            for (int k = 0; k < 40; ++k)
                codes.push_back(k % 10 + 1);
            c["CalcLog"][i]["codes"] = codes;
        }
        for (int r = 1; r <= 32; ++r) {
            kept::Tree row = kept::Tree::array();
            for (int k = 0; k < 300; ++k)
                row.push_back({calc::column::Log + k, {{"i", k % 2 ? 20 : 1 + (r + k) % 9}}});
            row.push_back({calc::column::LastCode, {{"i", 299}}});
            c["EntryTable"][static_cast<size_t>(r)] = row;
            c["EntryText"][static_cast<size_t>(r)] = "T + " + std::to_string(r) + " + ...";
        }
        kept::Tree& s = windows[window::frmStatistics];
        for (int n = 1; n <= 1000; ++n) {
            s["CellValue"][static_cast<size_t>(n)] = 0.25 * n;
            s["CellText"][static_cast<size_t>(n)] = std::to_string(0.25 * n);
        }
        s["DataCount"] = 1000;
        s["LastFilled"] = 1000;
        s["Last"] = 1000;
        if (const auto why = app::restoreKept(d.desktop, kept::compose(windows))) {
            std::fprintf(stderr, "the large work was refused: %s %s\n", why->window.c_str(), why->detail.c_str());
            std::abort();
        }
    }

    // A change a user makes: a memory stored.
    void change() { calctest::state(calc->engine).Memories[1] = ++stored; }

    testsupport::TestDesktop d;
    std::string folder;
    calc::KavoCalc* calc = nullptr;
    std::optional<app::KeptWork> work;
    double stored = 0;
    uintmax_t bytes = 0;
};

// The windows' thread's part: the capture when the save is asked for, then the outcome applied.
void BM_SaveOnTheWindowsThread(benchmark::State& state)
{
    Work w(state.range(0) != 0);
    // The windows' thread is woken as the program's is, and applies what waits.
    std::mutex mutex;
    std::condition_variable came;
    bool woken = false;
    w.work->runApart([&] {
        {
            std::lock_guard<std::mutex> lock(mutex);
            woken = true;
        }
        came.notify_one();
    });
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.change();
        state.ResumeTiming();
        const auto asked = std::chrono::steady_clock::now();
        w.work->save();
        double part = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count();
        state.PauseTiming();
        {
            std::unique_lock<std::mutex> lock(mutex);
            came.wait(lock, [&] { return woken; });
            woken = false;
        }
        state.ResumeTiming();
        const auto applied = std::chrono::steady_clock::now();
        w.work->deliverWaiting();
        part += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - applied).count();
        longest = std::max(longest, part);
    }
    state.counters["longest_ms"] = longest;
    state.counters["file_KB"] = static_cast<double>(w.bytes) / 1024;
}
BENCHMARK(BM_SaveOnTheWindowsThread)->Arg(0)->Arg(1)->ArgName("large")->Unit(benchmark::kMillisecond);

// The whole save, as at the end of a run: captured, merged with the file, written and flushed.
void BM_WholeSave(benchmark::State& state)
{
    Work w(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        w.change();
        state.ResumeTiming();
        w.work->saveIfChanged();
    }
    state.counters["file_KB"] = static_cast<double>(w.bytes) / 1024;
}
BENCHMARK(BM_WholeSave)->Arg(0)->Arg(1)->ArgName("large")->Unit(benchmark::kMillisecond);

// A file that carries as many notes as fit under the size a file may have: read in one pass.
void BM_ReadManyNotes(benchmark::State& state)
{
    kept::Tree notes = kept::Tree::array();
    for (int n = 0; n < state.range(0); ++n)
        notes.push_back({{"copy", "c"}, {"file", "work-other-copy-2026-01-01-000000-" + std::to_string(n) + ".json"},
                         {"fields", {"memory 1"}}});
    const std::string text = kept::compose(kept::Tree::object(), notes);
    for (auto _ : state)
        benchmark::DoNotOptimize(kept::documentOf(text));
    state.counters["file_KB"] = static_cast<double>(text.size()) / 1024;
}
BENCHMARK(BM_ReadManyNotes)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
