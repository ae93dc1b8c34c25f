// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How often this process woke and how much processor time it took, over all its threads:
// the kernel's count of the times each thread was put on a processor (/proc/self/task/*/schedstat,
// its third field) and of the context switches each gave up or had taken (/proc/.../status).
#pragma once

#include <dirent.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace benchsupport {

struct Activity {
    double cpuSeconds = 0;
    long long runs = 0;      // times a thread was put on a processor: its wake-ups, and its returns after a preemption
    long long switches = 0;  // voluntary and involuntary context switches

    static Activity now()
    {
        Activity a;
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        a.cpuSeconds = static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
        DIR* tasks = opendir("/proc/self/task");
        if (!tasks)
            return a;
        while (const dirent* e = readdir(tasks)) {
            if (e->d_name[0] == '.')
                continue;
            const std::string task = std::string("/proc/self/task/") + e->d_name;
            std::ifstream schedstat(task + "/schedstat");
            long long onCpu = 0, waiting = 0, runs = 0;
            if (schedstat >> onCpu >> waiting >> runs)
                a.runs += runs;
            std::ifstream status(task + "/status");
            std::string line;
            while (std::getline(status, line))
                if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                    a.switches += std::stoll(line.substr(line.find(':') + 1));
        }
        closedir(tasks);
        return a;
    }
};

}  // namespace benchsupport
