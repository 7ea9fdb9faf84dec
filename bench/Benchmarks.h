// The groups of benchmarks, registered by main in the order the table shows them.
#pragma once

#include <filesystem>

// Every timed benchmark runs this many times; the summary takes the median.
inline constexpr int kRepetitions = 5;
// The least time Google Benchmark spends on one repetition of a self-timed benchmark.
inline constexpr double kMinSeconds = 0.2;

// The memory and start-up readings run this program again as a child: self is its path.
void RegisterMemoryBenchmarks(const std::filesystem::path& self);
void RegisterRepaintBenchmarks();
void RegisterPressBenchmarks();
void RegisterCanvasBenchmarks();
// forkdraw starts as this program run with --startup; the bare program is the given one.
void RegisterStartupBenchmarks(const std::filesystem::path& self,
                               const std::filesystem::path& bareQt);

// The --startup mode: starts forkdraw as main does, prints the nanoseconds from the
// application's construction to the main form's first painted frame, and ends the process.
int RunStartupChild();
// The --memory mode: places a million figures on a fresh form and prints what they cost.
int RunMemoryChild();
