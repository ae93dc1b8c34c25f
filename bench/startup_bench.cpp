// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up as a user sees it: the program and a minimal Qt program that shows one window are
// started in turns, and each reports (through its start-up marks) when its first window was
// mapped and when its first pixels were drawn, counted from the exec. Each runs offscreen and
// on the X display in DISPLAY (skipped without one). Reports the medians and the program's
// ratio; the guard holds the program within 1.1 times a minimal window that draws text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "marked_start.h"

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct Start {
    double mappedMs = -1;
    double paintedMs = -1;
    double cpuMs = -1;  // the processor time it took up to its first pixels, steadier on a busy machine
};

// Starts the program, reads its marks, then ends it.
Start startOnce(const char* program)
{
    const long long started = monotonicNs();
    const benchsupport::MarkedStart run = benchsupport::startWithMarks(program);
    Start result;
    if (run.marks == nullptr)
        return result;
    char what[32];
    long long at = 0;
    while (result.paintedMs < 0 && std::fscanf(run.marks, "%31s %lld", what, &at) == 2) {
        const double ms = static_cast<double>(at - started) / 1e6;
        (std::strcmp(what, "mapped") == 0 ? result.mappedMs : result.paintedMs) = ms;
    }
    // Stopped at once, so that its processor time is that of its start.
    kill(run.pid, SIGKILL);
    rusage usage{};
    wait4(run.pid, nullptr, 0, &usage);
    result.cpuMs = (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
    std::fclose(run.marks);
    return result;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Ten starts of each, interleaved (which goes first alternates), after one unmeasured start of
// each to warm the file cache; on the X display in DISPLAY, or offscreen.
void startupAgainst(benchmark::State& state, const char* yardstick, bool onDisplay)
{
    if (onDisplay && !std::getenv("DISPLAY")) {
        state.SkipWithError("no X display (DISPLAY unset): skipped");
        return;
    }
    setenv("QT_QPA_PLATFORM", onDisplay ? "xcb" : "offscreen", 1);
    const int runs = static_cast<int>(state.range(0));
    std::vector<double> programMapped, programPainted, minimalMapped, minimalPainted, programCpu, minimalCpu;
    startOnce(VANTOREL_PROGRAM);
    startOnce(yardstick);
    for (auto _ : state) {
        for (int i = 0; i < runs; ++i) {
            for (int turn = 0; turn < 2; ++turn) {
                const bool program = (turn == 0) == (i % 2 == 0);
                const Start s = startOnce(program ? VANTOREL_PROGRAM : yardstick);
                (program ? programMapped : minimalMapped).push_back(s.mappedMs);
                (program ? programPainted : minimalPainted).push_back(s.paintedMs);
                (program ? programCpu : minimalCpu).push_back(s.cpuMs);
            }
        }
    }
    state.counters["program_mapped_ms"] = median(programMapped);
    state.counters["program_painted_ms"] = median(programPainted);
    state.counters["minimal_mapped_ms"] = median(minimalMapped);
    state.counters["minimal_painted_ms"] = median(minimalPainted);
    state.counters["program_cpu_ms"] = median(programCpu);
    state.counters["minimal_cpu_ms"] = median(minimalCpu);
    state.counters["ratio_cpu"] = median(programCpu) / median(minimalCpu);
    state.counters["ratio_mapped"] = median(programMapped) / median(minimalMapped);
    state.counters["ratio_painted"] = median(programPainted) / median(minimalPainted);
}

// Against a window that shows nothing: what the program's start costs beyond Qt's own.
void StartupAgainstMinimalOffscreen(benchmark::State& state) { startupAgainst(state, MINIMAL_PROGRAM, false); }
BENCHMARK(StartupAgainstMinimalOffscreen)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);
void StartupAgainstMinimalOnDisplay(benchmark::State& state) { startupAgainst(state, MINIMAL_PROGRAM, true); }
BENCHMARK(StartupAgainstMinimalOnDisplay)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

// The guard: against a minimal window that draws text (one text button), the program's first
// pixels come within 1.1 times its time; beyond that the benchmark reports an error.
void startupGuard(benchmark::State& state, bool onDisplay)
{
    startupAgainst(state, MINIMAL_TEXT_PROGRAM, onDisplay);
    const auto ratio = state.counters.find("ratio_painted");
    if (ratio != state.counters.end() && ratio->second.value > 1.1) {
        const std::string said = "start-up " + std::to_string(ratio->second.value) +
                                 " times a minimal window that draws text: above 1.1";
        state.SkipWithError(said.c_str());
    }
}
void StartupGuardAgainstTextWindowOffscreen(benchmark::State& state) { startupGuard(state, false); }
BENCHMARK(StartupGuardAgainstTextWindowOffscreen)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);
void StartupGuardAgainstTextWindowOnDisplay(benchmark::State& state) { startupGuard(state, true); }
BENCHMARK(StartupGuardAgainstTextWindowOnDisplay)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

// A second start while the program runs, with a kept-work folder of their own: from its exec
// until it has handed over to the running program and ended. The goal is within 0.5 s.
void SecondStartHandsOverOffscreen(benchmark::State& state)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const char* const was = std::getenv("XDG_STATE_HOME");
    const std::string before = was ? was : "";
    std::string folder = (std::filesystem::temp_directory_path() / "vantorel-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    setenv("XDG_STATE_HOME", folder.c_str(), 1);
    const benchsupport::MarkedStart running = benchsupport::startWithMarks(VANTOREL_PROGRAM);
    char what[32];
    long long at = 0;
    while (running.marks && std::fscanf(running.marks, "%31s %lld", what, &at) == 2 && std::strcmp(what, "painted") != 0) {
    }
    std::vector<double> ms;
    bool allHandedOver = running.marks != nullptr;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0) && allHandedOver; ++i) {
            const long long started = monotonicNs();
            const benchsupport::MarkedStart second = benchsupport::startWithMarks(VANTOREL_PROGRAM);
            int status = -1;
            waitpid(second.pid, &status, 0);
            ms.push_back(static_cast<double>(monotonicNs() - started) / 1e6);
            // One that showed a window of its own ends only when killed: it never gets here.
            allHandedOver = second.marks && WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (second.marks)
                std::fclose(second.marks);
        }
    }
    if (running.marks) {
        kill(running.pid, SIGTERM);
        waitpid(running.pid, nullptr, 0);
        std::fclose(running.marks);
    }
    before.empty() ? unsetenv("XDG_STATE_HOME") : setenv("XDG_STATE_HOME", before.c_str(), 1);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    state.counters["second_start_ms"] = median(ms);
    if (!allHandedOver)
        state.SkipWithError("a second start did not hand over");
    else if (median(ms) > 500)
        state.SkipWithError(("second start " + std::to_string(median(ms)) + " ms: above 500").c_str());
}
BENCHMARK(SecondStartHandsOverOffscreen)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
