// The resident set of the running process, as the memory figures of the benchmarks read it.
#pragma once

#include <fstream>
#include <unistd.h>

// The resident set from /proc/self/statm: what the system really charges the process, page
// tables and allocator slack included, and only for pages that were touched. This is the
// figure the memory goals are judged by.
inline double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0;
    long long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}
