// The resident memory of this process, for the benchmarks that watch it grow.
#pragma once

#include <fstream>
#include <unistd.h>

namespace benchsupport {

inline double residentKb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024;
}

}  // namespace benchsupport
