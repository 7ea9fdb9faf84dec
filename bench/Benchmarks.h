// The groups of benchmarks, registered by main in the order the table shows them.
#pragma once

#include <filesystem>

// Every timed benchmark runs this many times; the summary takes the median.
inline constexpr int kRepetitions = 5;
// The least time Google Benchmark spends on one repetition of a self-timed benchmark.
inline constexpr double kMinSeconds = 0.2;

// The memory readings run this program again as a child: self is its path.
void RegisterMemoryBenchmarks(const std::filesystem::path& self);
void RegisterRepaintBenchmarks();
void RegisterPressBenchmarks();
void RegisterResizeBenchmarks();
void RegisterUndoBenchmarks();
void RegisterCanvasBenchmarks();
// The start-up comparison's programs: forkdraw's timed start, and the plain Qt ones.
void RegisterStartupBenchmarks(const std::filesystem::path& forkdraw,
                               const std::filesystem::path& bareQt);

// The --memory mode: places a million figures on a fresh form and prints what they cost.
int RunMemoryChild();
