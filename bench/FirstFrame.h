// The common end of the start-up comparison's programs: each starts its clock where its main
// starts, shows its window, and then reports and ends through this one path.
#pragma once

#include "PaintWatch.h"

#include <chrono>

using StartClock = std::chrono::steady_clock;

// Waits for the watched widget's first painted frame, prints the nanoseconds since start and
// the resident bytes at that frame, and ends the process at once (exit status 0), skipping
// every destructor, as every program of the comparison does. When no frame comes, it says so
// on stderr and ends with status 1.
[[noreturn]] void ReportFirstFrame(StartClock::time_point start, PaintWatch& watch,
                                   const char* program);
