// The report of a timed start: time and resident memory at the first frame.
#include "FirstFrame.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0;
    long long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

} // namespace

void ReportFirstFrame(StartClock::time_point start, PaintWatch& watch, const char* program) {
    if (!watch.WaitForFirstPaint(30)) {
        std::fprintf(stderr, "%s: no frame was painted\n", program);
        std::_Exit(1);
    }
    const auto end = StartClock::now();
    const double resident = ResidentBytes();
    std::printf("%lld %.0f\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count()),
                resident);
    std::fflush(stdout);
    std::_Exit(0);
}
