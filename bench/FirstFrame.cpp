// The report of a timed start: time and resident memory at the first frame.
#include "FirstFrame.h"

#include "ResidentMemory.h"

#include <cstdio>
#include <cstdlib>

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
