// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the user waits for, measured from outside the program on an X display: fresh processes
// started by path, their launcher's keys clicked and the calculator's keys typed through XTest,
// and the time to each new window's first and last DAMAGE (what the display server was asked to
// draw). Also the processor time to the launcher's first frame against a minimal Qt window, and
// the wake-ups of the calculator left idle. Every figure is taken on one core and on all cores.
// Without DISPLAY (or with --xvfb) the harness starts a virtual server of its own. With
// --load=K, K busy processes per core compete with them throughout each phase.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <iterator>
#include <map>
#include <random>
#include <regex>
#include <csignal>
#include <sched.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "x_display.h"
#include "x_program.h"

namespace {

using xbench::Display;
using xbench::ms;
using xbench::nowNs;
using xbench::Program;

struct Settings {
    int rounds = 5;         // fresh processes per window and phase
    int startRounds = 15;   // starts per program and phase
    int presses = 40;       // timed presses per key and phase
    int quietMs = 300;      // no drawing for this long: the last frame was the one before
    int keyQuietMs = 200;
    double idleSeconds = 10;  // the cover's moves come in spells: long enough to meet some
    int loadPerCore = 0;      // busy processes per core of the phase
    std::string display;
    std::string only;  // a --benchmark_filter, matched against the sections' names
};
Settings settings;

// The program measured: VANTOREL_BENCH_PROGRAM names another build of it (an older one, for
// before and after figures from one harness).
const char* program()
{
    const char* other = std::getenv("VANTOREL_BENCH_PROGRAM");
    return other && *other ? other : VANTOREL_PROGRAM;
}

// ---- figures -------------------------------------------------------------------------------

struct Spread {
    double median = -1, low = -1, high = -1;
    int n = 0;
};

Spread spread(std::vector<double> v)
{
    Spread s;
    v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return x < 0; }), v.end());
    s.n = static_cast<int>(v.size());
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    s.median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    // Spread as the 10th to 90th percentile: one stray start does not make it.
    s.low = v[static_cast<size_t>(0.1 * static_cast<double>(n - 1) + 0.5)];
    s.high = v[static_cast<size_t>(0.9 * static_cast<double>(n - 1) + 0.5)];
    return s;
}

std::string show(const Spread& s)
{
    if (s.n == 0)
        return "            -";
    char text[64];
    std::snprintf(text, sizeof text, "%7.1f [%5.1f-%5.1f]", s.median, s.low, s.high);
    return text;
}

std::string ratio(double a, double b)
{
    if (a < 0 || b <= 0)
        return "   -";
    char text[16];
    std::snprintf(text, sizeof text, "%5.2fx", a / b);
    return text;
}

// ---- the phases: one core, all cores ------------------------------------------------------

struct Phase {
    std::string name;
    cpu_set_t cpus;
};

std::string cpuList(const cpu_set_t& set)
{
    std::string list;
    for (int i = 0; i < CPU_SETSIZE; ++i)
        if (CPU_ISSET(i, &set))
            list += (list.empty() ? "" : ",") + std::to_string(i);
    return list;
}

// The cores the harness was given (scripts/bench gives one), or its first when it was given
// all; and all the machine's cores.
std::vector<Phase> phases()
{
    cpu_set_t given;
    CPU_ZERO(&given);
    sched_getaffinity(0, sizeof given, &given);
    cpu_set_t all;
    CPU_ZERO(&all);
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    for (int i = 0; i < online; ++i)
        CPU_SET(i, &all);
    std::vector<Phase> result;
    if (CPU_EQUAL(&given, &all)) {
        cpu_set_t first;
        CPU_ZERO(&first);
        for (int i = 0; i < CPU_SETSIZE; ++i)
            if (CPU_ISSET(i, &given)) {
                CPU_SET(i, &first);
                break;
            }
        given = first;
    }
    result.push_back({CPU_COUNT(&given) == 1 ? "one core (" + cpuList(given) + ")" : "cores " + cpuList(given), given});
    result.push_back({"all " + std::to_string(online) + " cores", all});
    return result;
}

// The harness, the programs it starts from now on and its own display server run on `cpus`.
void runOn(const cpu_set_t& cpus, pid_t server)
{
    sched_setaffinity(0, sizeof cpus, &cpus);
    if (server <= 0)
        return;
    const std::string tasks = "/proc/" + std::to_string(server) + "/task";
    if (DIR* dir = opendir(tasks.c_str())) {
        while (const dirent* d = readdir(dir))
            if (d->d_name[0] != '.')
                sched_setaffinity(std::atoi(d->d_name), sizeof cpus, &cpus);
        closedir(dir);
    }
}

// Processes that only spin, on the cores the harness runs on when made, until destroyed: the
// load of a busy machine, which the program's threads and the display server share.
class BusyLoad {
public:
    explicit BusyLoad(int count)
    {
        for (int i = 0; i < count; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);  // none left spinning when the harness is stopped
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            if (pid > 0)
                pids_.push_back(pid);
        }
    }
    ~BusyLoad()
    {
        for (const pid_t pid : pids_)
            kill(pid, SIGKILL);
        for (const pid_t pid : pids_)
            waitpid(pid, nullptr, 0);
    }
    BusyLoad(const BusyLoad&) = delete;
    BusyLoad& operator=(const BusyLoad&) = delete;
    int count() const { return static_cast<int>(pids_.size()); }

private:
    std::vector<pid_t> pids_;
};

// ---- driving the program -------------------------------------------------------------------

// Waits for the program's first window to be painted, its marks read, and nothing drawn for
// the quiet time.
bool waitLauncher(Display& x, Program& p)
{
    const long long end = nowNs() + 20'000'000'000LL;
    while (p.paintedNs() < 0 && nowNs() < end) {
        x.pump(20, p.marksFd());
        p.readMarks();
    }
    if (p.paintedNs() < 0)
        return false;
    const bool quiet = x.waitQuiet(settings.quietMs, 5000, p.marksFd());
    p.readMarks();
    return quiet;
}

// Processor time that counts as none: what reading the clock and a stray timer take.
constexpr double IdleCpuMs = 1.0;

struct Settled {
    double cpuMs = -1;  // processor time of all its threads when it went quiet
    double atMs = -1;   // when that was, from its exec
};

// Waits until the program uses no processor time (IdleCpuMs at most) and draws nothing for
// `quietMs`, watching from outside (its threads' scheduler account and DAMAGE); what it had
// used when that quiet began. Nothing when it never went quiet within `limitMs`.
Settled waitIdle(Display& x, Program& p, int quietMs, int limitMs)
{
    const long long end = nowNs() + static_cast<long long>(limitMs) * 1000000;
    long long since = nowNs();
    long long cpuSince = p.cpuNs();
    long long damageSeen = x.lastDamageNs();
    while (nowNs() < end) {
        x.pump(10, p.marksFd());
        p.readMarks();
        const long long cpu = p.cpuNs();
        if (cpu < 0)
            return {};
        if (static_cast<double>(cpu - cpuSince) > IdleCpuMs * 1e6 || x.lastDamageNs() != damageSeen) {
            since = nowNs();
            cpuSince = cpu;
            damageSeen = x.lastDamageNs();
        } else if (nowNs() - since >= static_cast<long long>(quietMs) * 1000000) {
            return {ms(cpuSince), ms(since - p.startedNs())};
        }
    }
    return {};
}

bool clickControl(Display& x, Program& p, const std::string& name)
{
    const auto found = p.controls().find(name);
    if (found == p.controls().end())
        return false;
    x.movePointer(found->second.midX(), found->second.midY());
    x.waitQuiet(50, 1000);
    x.click();
    return true;
}

// After an action at `since`: the first top-level window mapped since, once it was drawn and
// nothing was drawn anywhere for the quiet time.
xcb_window_t waitNewWindow(Display& x, long long since, int quietMs)
{
    const long long end = nowNs() + 10'000'000'000LL;
    xcb_window_t found = XCB_NONE;
    while (nowNs() < end) {
        x.pump(5);
        if (found == XCB_NONE) {
            int order = 1 << 30;
            for (const auto& [id, w] : x.windows())
                if (!w.overrideRedirect && w.mappedNs >= since && w.mapOrder < order)
                    found = id, order = w.mapOrder;
        }
        const xbench::Window* w = x.window(found);
        if (w && w->lastDamageNs >= 0 &&
            nowNs() - std::max(x.lastDamageNs(), since) >= static_cast<long long>(quietMs) * 1000000)
            return found;
    }
    return found;
}

struct Opening {
    const char* label;
    const char* button;             // the launcher's control clicked, timed
    const char* before = nullptr;   // one clicked first, untimed (the finance column)
    bool kept = false;              // started with the calculator's kept work
};

const Opening Openings[] = {
    {"calculator", "cmdMYCalc"},
    {"calculator, kept work", "cmdMYCalc", nullptr, true},
    {"loan", "cmdOrd"},
    {"lease", "cmdLease", "cmdFinances"},
    {"annuity", "cmdInstall", "cmdFinances"},
    {"mutual financing", "cmdGye", "cmdFinances"},
    {"present amount", "cmdPresent", "cmdFinances"},
    {"savings / CD", "cmdBond", "cmdFinances"},
    {"equations", "cmdEquation"},
    {"statistics", "cmdStatis"},
    {"summation chart", "cmdSumm"},
    {"units", "cmdUnit1"},
    {"help", "oleHelp"},
    {"About", "cmdAbout"},
};

struct Frames {
    double firstMs = -1, lastMs = -1;
};

// When the launcher's key is clicked: as soon as its first frame is out (while whatever the
// program does after its first frame runs), or once the program is idle.
enum class When { Early, Idle };

// `cache`: the cache folder of earlier runs, or empty for a run's first ever.
// `keepCache`: the run ends as a user's does, writing what it keeps in the cache.
Frames openOnce(Display& x, const Opening& o, const std::string& kept, const std::string& cache = {},
                bool keepCache = false, When when = When::Idle)
{
    x.forget();
    Program p(program(), settings.display, o.kept ? kept : std::string(), cache);
    if (!p.started())
        return {};
    if (when == When::Early) {
        const long long end = nowNs() + 20'000'000'000LL;
        while ((p.paintedNs() < 0 || p.controls().empty() || x.mapped(0) == XCB_NONE ||
                x.windows().at(x.mapped(0)).firstDamageNs < 0) &&
               nowNs() < end) {
            x.pump(1, p.marksFd());
            p.readMarks();
        }
        if (p.paintedNs() < 0)
            return {};
    } else if (!waitLauncher(x, p) || waitIdle(x, p, settings.quietMs, 10000).cpuMs < 0) {
        return {};
    }
    if (o.before) {
        if (!clickControl(x, p, o.before))
            return {};
        x.waitQuiet(when == When::Early ? 50 : settings.quietMs, 5000);
    }
    const auto button = p.controls().find(o.button);
    if (button == p.controls().end())
        return {};
    x.movePointer(button->second.midX(), button->second.midY());
    if (when == When::Idle)
        x.waitQuiet(100, 2000);
    const long long click = nowNs();
    x.click();
    const xcb_window_t w = waitNewWindow(x, click, settings.quietMs);
    const xbench::Window* drawn = x.window(w);
    if (!drawn || drawn->firstDamageNs < 0)
        return {};
    const Frames frames{ms(drawn->firstDamageNs - click), ms(drawn->lastDamageNs - click)};
    if (keepCache)
        p.end(SIGTERM);
    return frames;
}

// A cache folder as a user's is after one run that opened each window: what the program draws
// ahead of need in a later run.
std::string makeCache(Display& x, const std::string& kept)
{
    std::string folder = (std::filesystem::temp_directory_path() / "vantorel-xbench-cache-XXXXXX").string();
    if (!mkdtemp(folder.data()))
        return {};
    for (const Opening& o : Openings)
        openOnce(x, o, kept, folder, true);
    return folder;
}

// The reference: a one-button Qt window started by path, from its exec to its first frames.
Frames referenceOnce(Display& x)
{
    x.forget();
    Program p(MINIMAL_TEXT_PROGRAM, settings.display);
    if (!p.started())
        return {};
    const xcb_window_t w = waitNewWindow(x, p.startedNs(), settings.quietMs);
    const xbench::Window* drawn = x.window(w);
    if (!drawn || drawn->firstDamageNs < 0)
        return {};
    return {ms(drawn->firstDamageNs - p.startedNs()), ms(drawn->lastDamageNs - p.startedNs())};
}

// A state folder holding the calculator's kept work: a run that opened it, typed a sum and a
// memory, and was ended the way a logout ends it.
std::string makeKeptWork(Display& x)
{
    x.forget();
    Program p(program(), settings.display);
    if (!p.started() || !waitLauncher(x, p))
        return {};
    const long long click = nowNs();
    clickControl(x, p, "cmdMYCalc");
    const xcb_window_t calc = waitNewWindow(x, click, settings.quietMs);
    if (calc == XCB_NONE)
        return {};
    x.focus(calc);
    x.waitQuiet(100, 2000);
    for (const char* keys : {"1234.5*6=", "c", "355/113=", "7+8+9"})
        for (const char* k = keys; *k; ++k) {
            x.type(static_cast<unsigned char>(*k));
            x.waitQuiet(30, 1000);
        }
    x.waitQuiet(settings.quietMs, 3000);
    p.end(SIGTERM);
    std::string folder = (std::filesystem::temp_directory_path() / "vantorel-xbench-kept-XXXXXX").string();
    if (!mkdtemp(folder.data()))
        return {};
    std::error_code failed;
    std::filesystem::copy(p.statePath(), folder, std::filesystem::copy_options::recursive, failed);
    return failed ? std::string() : folder;
}

// ---- the sections --------------------------------------------------------------------------

void firstOpens(Display& x, const std::string& kept, const std::string& cache, When when)
{
    std::map<std::string, std::vector<double>> first, last;
    std::vector<int> order(std::size(Openings) + 1);  // the last is the reference
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::mt19937 shuffle(20261216);
    int failed = 0;
    for (int round = 0; round < settings.rounds; ++round) {
        std::shuffle(order.begin(), order.end(), shuffle);
        for (const int i : order) {
            const bool reference = i == static_cast<int>(std::size(Openings));
            const std::string label = reference ? "reference" : Openings[i].label;
            const Frames f = reference ? referenceOnce(x) : openOnce(x, Openings[i], kept, cache, false, when);
            failed += f.lastMs < 0;
            first[label].push_back(f.firstMs);
            last[label].push_back(f.lastMs);
        }
    }
    const Spread refFirst = spread(first["reference"]);
    std::printf("\nFirst opens%s, clicked %s: click on the launcher's key -> the new window's first / last\n"
                "DAMAGE, ms (median [10th-90th percentile] of %d fresh processes; ratio = last frame / the\n"
                "one-button window's first frame after its exec)\n",
                cache.empty() ? " in a first run (nothing cached)" : " in a later run (the cache of one run that opened each)",
                when == When::Early ? "right after the launcher's first frame" : "once the program is idle",
                settings.rounds);
    std::printf("  %-24s %-22s %-22s %s\n", "window", "first frame", "last frame", "ratio");
    for (const Opening& o : Openings) {
        const Spread l = spread(last[o.label]);
        std::printf("  %-24s %-22s %-22s %s\n", o.label, show(spread(first[o.label])).c_str(), show(l).c_str(),
                    ratio(l.median, refFirst.median).c_str());
    }
    std::printf("  %-24s %-22s %-22s (exec -> frames)\n", "reference: one button", show(refFirst).c_str(),
                show(spread(last["reference"])).c_str());
    if (failed)
        std::printf("  %d opening(s) showed no window and are left out\n", failed);
    long long keptBytes = 0;
    std::error_code ignored;
    if (!kept.empty())
        for (const auto& f : std::filesystem::recursive_directory_iterator(kept, ignored))
            keptBytes += f.is_regular_file() ? static_cast<long long>(f.file_size()) : 0;
    std::printf("  (the kept work the calculator opened with: %lld bytes)\n", keptBytes);
}

struct KeyCase {
    const char* label;
    char key;
    const char* before;  // typed untimed before each timed key
};

struct KeyTimes {
    std::vector<double> ms;
    long long damages = 0;
    int silent = 0;  // presses that drew nothing
};

// One key typed into `window`, which has the focus, after `before` typed untimed: the time to
// the window's last DAMAGE.
void timeKey(Display& x, xcb_window_t window, char key, const std::string& before, KeyTimes& into)
{
    for (const char ch : before) {
        x.type(static_cast<unsigned char>(ch));
        x.waitQuiet(20, 1000);
    }
    x.waitQuiet(settings.keyQuietMs, 3000);
    if (!x.windows().count(window))
        return;
    const long long seenBefore = x.windows().at(window).damages;
    const long long at = nowNs();
    x.type(static_cast<unsigned char>(key));
    x.waitQuiet(settings.keyQuietMs, 3000);
    if (!x.windows().count(window))
        return;
    const xbench::Window& w = x.windows().at(window);
    if (w.lastDamageNs > at) {
        into.ms.push_back(ms(w.lastDamageNs - at));
        into.damages += w.damages - seenBefore;
    } else {
        ++into.silent;
    }
}

void printKey(const char* label, const KeyTimes& t, double reference)
{
    const Spread s = spread(t.ms);
    std::printf("  %-26s %-22s %6.1f %s", label, show(s).c_str(),
                t.ms.empty() ? 0.0 : static_cast<double>(t.damages) / static_cast<double>(t.ms.size()),
                ratio(s.median, reference).c_str());
    if (t.silent)
        std::printf("  (%d presses drew nothing)", t.silent);
    std::printf("\n");
}

// The reference: Space on the one-button window's focused button, which draws it pressed and
// released.
KeyTimes buttonKey(Display& x)
{
    KeyTimes times;
    x.forget();
    Program p(MINIMAL_TEXT_PROGRAM, settings.display);
    if (!p.started())
        return times;
    const xcb_window_t w = waitNewWindow(x, p.startedNs(), settings.quietMs);
    if (w == XCB_NONE)
        return times;
    x.movePointer(1599, 999);
    x.focus(w);
    x.waitQuiet(settings.quietMs, 3000);
    for (int i = 0; i < settings.presses; ++i)
        timeKey(x, w, ' ', "", times);
    return times;
}

void keys(Display& x)
{
    const KeyTimes reference = buttonKey(x);
    const double referenceMs = spread(reference.ms).median;
    x.forget();
    Program p(program(), settings.display);
    if (!p.started() || !waitLauncher(x, p)) {
        std::printf("\nKeys: the program did not start\n");
        return;
    }
    const long long click = nowNs();
    clickControl(x, p, "cmdMYCalc");
    const xcb_window_t calc = waitNewWindow(x, click, settings.quietMs);
    if (calc == XCB_NONE) {
        std::printf("\nKeys: the calculator did not open\n");
        return;
    }
    // The pointer off every window, the keys to the calculator.
    x.movePointer(1599, 999);
    x.focus(calc);
    x.waitQuiet(settings.quietMs, 3000);
    const KeyCase cases[] = {{"digit 7", '7', ""}, {"=  (after 7+2)", '=', "7+2"}, {"CA (key c, after 75)", 'c', "75"}};
    std::printf("\nKeys: key typed through XTest -> the window's last DAMAGE, ms (median [10th-90th percentile]\n"
                "of %d presses), DAMAGE events per press, ratio to the one-button window's Space\n",
                settings.presses);
    for (const KeyCase& k : cases) {
        KeyTimes times;
        for (int i = 0; i < settings.presses; ++i)
            // The display takes so many digits; a CA now and then keeps each digit drawn.
            timeKey(x, calc, k.key, k.key == '7' && i % 10 == 0 ? "c" : k.before, times);
        printKey(k.label, times, referenceMs);
    }
    printKey("one-button window: Space", reference, referenceMs);
}

struct StartFigures {
    std::vector<double> paintedMs, firstDamageMs, cpuMs, idleCpuMs, idleMs;
};

// A cache folder as the first run leaves it, which a later start finds: the launcher's pictures
// as drawn, and what it showed.
std::string makeStartCache(Display& x)
{
    std::string folder = (std::filesystem::temp_directory_path() / "vantorel-xbench-cache-XXXXXX").string();
    if (!mkdtemp(folder.data()))
        return {};
    x.forget();
    Program p(program(), settings.display, {}, folder);
    if (p.started() && waitLauncher(x, p)) {
        waitIdle(x, p, settings.quietMs, 10000);
        p.end(SIGTERM);
    }
    return folder;
}

void startup(Display& x)
{
    // The program's first run (a cache of its own, empty) and a later run (the cache of one run
    // before, shared by each later start and left as it was: it writes only what differs).
    const std::string cache = makeStartCache(x);
    const char* const programs[] = {program(), program(), MINIMAL_PROGRAM, MINIMAL_TEXT_PROGRAM};
    const std::string caches[] = {{}, cache, {}, {}};
    const char* const labels[] = {"vantorel, first run", "vantorel, later run", "minimal window", "one-button window"};
    constexpr int Programs = 4, Ours = 2;
    StartFigures figures[Programs];
    std::vector<int> order = {0, 1, 2, 3};
    std::mt19937 shuffle(1216);
    for (int round = 0; round < settings.startRounds; ++round) {
        std::shuffle(order.begin(), order.end(), shuffle);
        for (const int i : order) {
            if (i == 1 && cache.empty())
                continue;
            x.forget();
            Program p(programs[i], settings.display, {}, caches[i]);
            if (!p.started())
                continue;
            const long long end = nowNs() + 20'000'000'000LL;
            while ((p.paintedNs() < 0 || x.mapped(0) == XCB_NONE || x.windows().at(x.mapped(0)).firstDamageNs < 0) &&
                   nowNs() < end) {
                x.pump(20, p.marksFd());
                p.readMarks();
            }
            if (p.paintedNs() < 0)
                continue;
            figures[i].paintedMs.push_back(ms(p.paintedMarkNs() - p.startedNs()));
            figures[i].cpuMs.push_back(ms(p.cpuAtPaintedNs()));
            const xcb_window_t w = x.mapped(0);
            figures[i].firstDamageMs.push_back(w == XCB_NONE ? -1 : ms(x.windows().at(w).firstDamageNs - p.startedNs()));
            const Settled idle = waitIdle(x, p, settings.quietMs, 10000);
            figures[i].idleCpuMs.push_back(idle.cpuMs);
            figures[i].idleMs.push_back(idle.atMs);
        }
    }
    if (!cache.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(cache, ignored);
    }
    std::printf("\nStart-up: exec -> the first window painted (its own mark) and its first DAMAGE; processor\n"
                "time of all threads when the mark came; exec -> idle (no processor time and no DAMAGE for\n"
                "%d ms) and the processor time then, ms (median [10th-90th percentile] of %d starts, interleaved)\n",
                settings.quietMs, settings.startRounds);
    std::printf("  %-20s %-22s %-22s %-22s %-22s %-22s\n", "program", "painted", "first damage", "cpu", "idle at",
                "cpu to idle");
    for (int i = 0; i < Programs; ++i)
        std::printf("  %-20s %-22s %-22s %-22s %-22s %-22s\n", labels[i], show(spread(figures[i].paintedMs)).c_str(),
                    show(spread(figures[i].firstDamageMs)).c_str(), show(spread(figures[i].cpuMs)).c_str(),
                    show(spread(figures[i].idleMs)).c_str(), show(spread(figures[i].idleCpuMs)).c_str());
    for (int ours = 0; ours < Ours; ++ours)
        for (int i = Ours; i < Programs; ++i)
            std::printf("  %-19s / %-18s painted %s  first damage %s  cpu %s  cpu to idle %s\n", labels[ours], labels[i],
                        ratio(spread(figures[ours].paintedMs).median, spread(figures[i].paintedMs).median).c_str(),
                        ratio(spread(figures[ours].firstDamageMs).median, spread(figures[i].firstDamageMs).median).c_str(),
                        ratio(spread(figures[ours].cpuMs).median, spread(figures[i].cpuMs).median).c_str(),
                        ratio(spread(figures[ours].idleCpuMs).median, spread(figures[i].idleCpuMs).median).c_str());
}

struct Idle {
    double wakeups = -1, cpuMs = -1, frames = -1;  // each per second
};

Idle idleFor(Display& x, const Program& p, xcb_window_t watched)
{
    x.pump(0);
    const long long switches = p.voluntarySwitches();
    const long long cpu = p.cpuNs();
    const long long damages = watched != XCB_NONE && x.windows().count(watched) ? x.windows().at(watched).damages : 0;
    const long long start = nowNs();
    const long long end = start + static_cast<long long>(settings.idleSeconds * 1e9);
    while (nowNs() < end)
        x.pump(static_cast<int>(std::max(1LL, (end - nowNs()) / 1000000)));
    const double seconds = static_cast<double>(nowNs() - start) / 1e9;
    Idle idle;
    idle.wakeups = static_cast<double>(p.voluntarySwitches() - switches) / seconds;
    idle.cpuMs = ms(p.cpuNs() - cpu) / seconds;
    if (watched != XCB_NONE && x.windows().count(watched))
        idle.frames = static_cast<double>(x.windows().at(watched).damages - damages) / seconds;
    return idle;
}

void wakeups(Display& x)
{
    x.forget();
    Program p(program(), settings.display);
    if (!p.started() || !waitLauncher(x, p)) {
        std::printf("\nWake-ups: the program did not start\n");
        return;
    }
    x.movePointer(1599, 999);
    const xcb_window_t launcher = x.mapped(0);
    x.focus(launcher);
    x.waitQuiet(settings.quietMs, 3000);
    const Idle alone = idleFor(x, p, launcher);
    const long long click = nowNs();
    clickControl(x, p, "cmdMYCalc");
    const xcb_window_t calc = waitNewWindow(x, click, settings.quietMs);
    x.movePointer(1599, 999);
    x.focus(calc);
    x.waitQuiet(settings.quietMs, 1000);
    const Idle focused = idleFor(x, p, calc);
    const xcb_window_t other = x.ownWindow(1300, 850);
    x.focus(other);
    x.waitQuiet(settings.quietMs, 1000);
    const Idle behind = idleFor(x, p, calc);
    xcb_destroy_window(x.connection(), other);
    xcb_flush(x.connection());
    std::printf("\nIdle: the program's wake-ups (voluntary context switches of all its threads), processor\n"
                "time and DAMAGE events of the watched window, per second over %.0f s\n",
                settings.idleSeconds);
    std::printf("  %-44s %10s %10s %10s\n", "", "wake-ups", "cpu ms", "damages");
    const auto row = [](const char* what, const Idle& i) {
        std::printf("  %-44s %10.1f %10.2f %10.1f\n", what, i.wakeups, i.cpuMs, i.frames);
    };
    row("launcher alone, focused", alone);
    row("calculator focused (its cover showing)", focused);
    row("calculator open, another window focused", behind);
}

// ---- main ------------------------------------------------------------------------------

bool wanted(const char* section)
{
    if (settings.only.empty())
        return true;
    try {
        return std::regex_search(section, std::regex(settings.only));
    } catch (const std::regex_error&) {
        return false;
    }
}

bool displayAnswers(const char* name)
{
    if (!name || !*name)
        return false;
    xcb_connection_t* c = xcb_connect(name, nullptr);
    const bool ok = xcb_connection_has_error(c) == 0;
    xcb_disconnect(c);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    // Each table as it is done, when the output goes to a file too.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    bool ownServer = std::getenv("VANTOREL_BENCH_XVFB") != nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto value = [&a](const char* name) -> const char* {
            return a.rfind(name, 0) == 0 ? a.c_str() + std::strlen(name) : nullptr;
        };
        if (a == "--xvfb")
            ownServer = true;
        else if (const char* v = value("--rounds="))
            settings.rounds = std::max(1, std::atoi(v));
        else if (const char* v = value("--starts="))
            settings.startRounds = std::max(1, std::atoi(v));
        else if (const char* v = value("--presses="))
            settings.presses = std::max(1, std::atoi(v));
        else if (const char* v = value("--idle-seconds="))
            settings.idleSeconds = std::max(1.0, std::atof(v));
        else if (const char* v = value("--load="))
            settings.loadPerCore = std::clamp(std::atoi(v), 0, 64);
        else if (const char* v = value("--benchmark_filter="))
            settings.only = v;
        else if (a == "--help") {
            std::printf("Usage: %s [--xvfb] [--rounds=N] [--starts=N] [--presses=N] [--idle-seconds=S]\n"
                        "       [--load=K] [--benchmark_filter=REGEX]\n"
                        "Sections: XDisplayFirstOpens XDisplayKeys XDisplayStartup XDisplayIdle.\n"
                        "Without DISPLAY, or with --xvfb or VANTOREL_BENCH_XVFB set, it starts its own Xvfb.\n"
                        "--load=K: K busy processes per core run beside the program in every phase.\n",
                        argv[0]);
            return 0;
        }
        // Other options are the benchmark library's, given to every benchmark by scripts/bench.
    }
    const char* sections[] = {"XDisplayFirstOpens", "XDisplayKeys", "XDisplayStartup", "XDisplayIdle"};
    if (std::none_of(std::begin(sections), std::end(sections), wanted))
        return 0;

    xbench::VirtualServer server;
    const char* given = std::getenv("DISPLAY");
    if (ownServer || !displayAnswers(given)) {
        if (!server.start()) {
            std::printf("No X display answers and Xvfb could not be started: the X display benchmarks are skipped.\n");
            return 0;
        }
        settings.display = server.display();
    } else {
        settings.display = given;
    }
    Display x(settings.display.c_str());
    if (!x.ok()) {
        std::printf("The X display %s lacks DAMAGE or XTEST: the X display benchmarks are skipped.\n",
                    settings.display.c_str());
        return 0;
    }
    std::printf("X display benchmarks on %s%s\n", settings.display.c_str(),
                server.pid() > 0 ? " (the harness's own Xvfb)" : " (its server is not pinned)");
    for (const Phase& phase : phases()) {
        runOn(phase.cpus, server.pid());
        const BusyLoad load(settings.loadPerCore * CPU_COUNT(&phase.cpus));
        std::printf("\n==== %s ====\n", phase.name.c_str());
        if (load.count())
            std::printf("(with %d busy processes on these cores)\n", load.count());
        if (wanted(sections[0])) {
            const std::string kept = makeKeptWork(x);
            for (const When when : {When::Early, When::Idle})
                firstOpens(x, kept, {}, when);
            const std::string cache = makeCache(x, kept);
            if (!cache.empty())
                for (const When when : {When::Early, When::Idle})
                    firstOpens(x, kept, cache, when);
            std::error_code ignored;
            for (const std::string& folder : {kept, cache})
                if (!folder.empty())
                    std::filesystem::remove_all(folder, ignored);
        }
        if (wanted(sections[1]))
            keys(x);
        if (wanted(sections[2]))
            startup(x);
        if (wanted(sections[3]))
            wakeups(x);
        std::fflush(stdout);
    }
    return 0;
}
