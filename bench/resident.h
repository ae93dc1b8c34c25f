// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The memory of this process, for the benchmarks that watch it grow.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace benchsupport {

inline double residentKb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024;
}

struct Memory {
    double rssKb = 0;
    double pssKb = 0;  // shared pages counted in part, by how many processes share them
    double ownKb = 0;  // anonymous pages: the heap, the window images, written library data
    double ussKb = 0;  // private pages, clean and dirty: what ending the process would free
};

// Of this process, or of another one named by its number.
inline Memory memory(const std::string& process = "self")
{
    Memory m;
    std::ifstream rollup("/proc/" + process + "/smaps_rollup");
    std::string line;
    while (std::getline(rollup, line)) {
        std::istringstream fields(line);
        std::string name;
        double kb = 0;
        fields >> name >> kb;
        if (name == "Rss:")
            m.rssKb = kb;
        else if (name == "Pss:")
            m.pssKb = kb;
        else if (name == "Anonymous:")
            m.ownKb = kb;
        else if (name == "Private_Clean:" || name == "Private_Dirty:")
            m.ussKb += kb;
    }
    return m;
}

}  // namespace benchsupport
