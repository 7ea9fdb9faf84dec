// The benchmark suite's entry point: Google Benchmark's table, then the summary of medians.
//
// Usage: forkdraw_bench [--start=PATH] [--bare-qt=PATH] [Google Benchmark flags]
//        (the start-up comparison's programs; by default those beside this one)
//        forkdraw_bench --memory    (one million-figure memory reading, for the memory one)
#include "Benchmarks.h"
#include "Fixtures.h"
#include "Summary.h"
#include "qt/TestHooks.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    if (argc >= 2 && std::string_view(argv[1]) == "--memory") {
        return RunMemoryChild();
    }

    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    std::filesystem::path start = self.parent_path() / "forkdraw_bench_start";
    std::filesystem::path bareQt = self.parent_path() / "forkdraw_bench_bare_qt";
    constexpr std::string_view startFlag = "--start=";
    constexpr std::string_view bareQtFlag = "--bare-qt=";
    // Repetitions of different benchmarks take turns in a random order, so that a change in
    // the machine's load falls on both sides of every ratio; a flag given later overrides it.
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments{argv[0], interleave};
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument.starts_with(startFlag)) {
            start = argument.substr(startFlag.size());
        } else if (argument.starts_with(bareQtFlag)) {
            bareQt = argument.substr(bareQtFlag.size());
        } else {
            arguments.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);

    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return 1;
    }
    StartHarness("harness");

    RegisterMemoryBenchmarks(self);
    RegisterRepaintBenchmarks();
    RegisterPressBenchmarks();
    RegisterResizeBenchmarks();
    RegisterUndoBenchmarks();
    RegisterCanvasBenchmarks();
    RegisterStartupBenchmarks(start, bareQt);

    SummaryReporter reporter(isatty(STDOUT_FILENO) != 0
                                 ? benchmark::ConsoleReporter::OO_ColorTabular
                                 : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    ReleaseFixtures();
    PrintSummary(reporter, kRepaintFigures, std::cout);
    benchmark::Shutdown();
    return 0;
}
