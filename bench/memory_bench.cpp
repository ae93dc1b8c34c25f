// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's memory on real widgets (offscreen): every window open at once (resident,
// proportional and private set, and what is the program's own) with what each window added to
// them, where the resident pages lie (window images, heap,
// Qt's and other libraries, fonts, the program's code), and what each window leaves behind when
// it is closed and opened again a hundred times. The program itself and a minimal Qt program
// that shows one window are also started by path, for what they hold with their first window
// shown (the program links the print libraries; these benchmarks do not). Figures mean
// something only in a build without the sanitizers. MEMORY_SMAPS=<file> keeps the mappings of
// the moment every window is open, for a closer look.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

#include "app/artwork.h"
#include "app/windows.h"
#include "support/test_desktop.h"
#include "ui/qt/binder.h"
#include "ui/qt/pictures.h"
#include "window_names.h"

#include "program.h"

#include "marked_start.h"
#include "resident.h"

namespace {

using benchsupport::Program;

void report(benchmark::State& state, const benchsupport::Memory& m)
{
    state.counters["rss_MB"] = m.rssKb / 1024;
    state.counters["pss_MB"] = m.pssKb / 1024;
    state.counters["own_MB"] = m.ownKb / 1024;
    state.counters["uss_MB"] = m.ussKb / 1024;
}

// The resident pages by where they lie, in kB, from a process's smaps.
std::map<std::string, double> whereResident(const std::string& smaps, std::string exe)
{
    std::map<std::string, double> kb;
    std::ifstream in(smaps);
    std::string line, kind = "other";
    const auto kindOf = [&](const std::string& name) -> std::string {
        if (name.empty())
            return "anon";
        if (name == "[heap]")
            return "heap";
        // A window's image shared with the X server: MIT-SHM segments.
        if (name.find("memfd:") != std::string::npos || name.find("SYSV") != std::string::npos)
            return "window_images";
        if (name.find("/fonts/") != std::string::npos || name.find("fontconfig") != std::string::npos)
            return "fonts";
        if (name.find("libQt6") != std::string::npos)
            return "qt_libs";
        if (name.find("libicu") != std::string::npos)
            return "icu_libs";
        if (name.find(".so") != std::string::npos)
            return "other_libs";
        if (name == exe)
            return "program_code";
        return name[0] == '[' ? "anon" : "other_files";
    };
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 17 && line.find(':') != 8) {
            // address perms offset dev inode [name]
            std::istringstream fields(line);
            std::string addr, perms, offset, dev, inode, name;
            fields >> addr >> perms >> offset >> dev >> inode;
            std::getline(fields >> std::ws, name);
            kind = kindOf(name);
        } else if (line.rfind("Rss:", 0) == 0) {
            kb[kind] += std::strtod(line.c_str() + 4, nullptr);
        }
    }
    return kb;
}

std::string selfPath()
{
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    return n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string();
}

void reportWhere(benchmark::State& state, const std::string& smaps, const std::string& exe)
{
    for (const auto& [kind, kb] : whereResident(smaps, exe))
        state.counters["in_" + kind + "_MB"] = kb / 1024;
}


// The launcher alone, for comparison: what the other windows add.
void LauncherOnlyOffscreen(benchmark::State& state)
{
    Program p;
    for (auto _ : state)
        p.open(window::frmMain);
    report(state, benchsupport::memory());
    reportWhere(state, "/proc/self/smaps", selfPath());
}
BENCHMARK(LauncherOnlyOffscreen)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every window open, each drawn once, with what each added to the program's own, private (USS)
// and resident memory.
void EveryWindowOpenOffscreen(benchmark::State& state)
{
    Program p;
    for (auto _ : state) {
        for (const char* name : window::all) {
            const benchsupport::Memory before = benchsupport::memory();
            p.open(name);
            const benchsupport::Memory after = benchsupport::memory();
            state.counters[std::string("+") + name + "_MB"] = (after.ownKb - before.ownKb) / 1024;
            state.counters[std::string("+") + name + "_uss_MB"] = (after.ussKb - before.ussKb) / 1024;
            state.counters[std::string("+") + name + "_rss_MB"] = (after.rssKb - before.rssKb) / 1024;
        }
    }
    report(state, benchsupport::memory());
    reportWhere(state, "/proc/self/smaps", selfPath());
    // The drawn pictures the registry keeps for the next opening (shared with the widgets that show them).
    state.counters["kept_pictures_MB"] = static_cast<double>(p.pictures.keptBytes()) / (1 << 20);
    if (const char* path = std::getenv("MEMORY_SMAPS"))
        std::ofstream(path) << std::ifstream("/proc/self/smaps").rdbuf();
}
BENCHMARK(EveryWindowOpenOffscreen)->Iterations(1)->Unit(benchmark::kMillisecond);

// Each window closed and opened again a hundred times after ten to settle: the growth per reopening.
void ReopenEachOffscreen(benchmark::State& state, const char* name)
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
    state.counters["uss_kB_per_reopen"] = (after.ussKb - before.ussKb) / reopenings;
}

// A program started by path, measured once its first window is painted and its event loop
// has had a moment to settle.
void StartedByPathOffscreen(benchmark::State& state, const char* program)
{
    for (auto _ : state) {
        const benchsupport::MarkedStart run = benchsupport::startWithMarks(program);
        if (run.marks == nullptr) {
            state.SkipWithError("the program did not start");
            return;
        }
        char what[32];
        long long at = 0;
        while (std::fscanf(run.marks, "%31s %lld", what, &at) == 2 && std::strcmp(what, "painted") != 0) {
        }
        usleep(300000);
        report(state, benchsupport::memory(std::to_string(run.pid)));
        reportWhere(state, "/proc/" + std::to_string(run.pid) + "/smaps", program);
        kill(run.pid, SIGKILL);
        waitpid(run.pid, nullptr, 0);
        std::fclose(run.marks);
    }
}
BENCHMARK_CAPTURE(StartedByPathOffscreen, ProgramLauncher, VANTOREL_PROGRAM)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartedByPathOffscreen, MinimalWindow, MINIMAL_PROGRAM)->Iterations(1)->Unit(benchmark::kMillisecond);

void registerReopenings()
{
    for (const char* name : window::all)
        if (std::string_view(name) != window::frmMain)
            benchmark::RegisterBenchmark((std::string("ReopenEachOffscreen/") + name).c_str(), ReopenEachOffscreen, name)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
}
const bool registered = (registerReopenings(), true);

}  // namespace
