// The memory that placed figures cost: a million of them, half circles and half forks, each
// reading taken in a child process whose heap nothing else has grown.
#include "Benchmarks.h"
#include "Fixtures.h"
#include "PrintedNumbers.h"
#include "ResidentMemory.h"
#include "Scene.h"
#include "Summary.h"
#include "qt/TestHooks.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <unistd.h>

namespace {

// The allocator's own count of the bytes it handed out, chunk headers and rounding included,
// touched or not: a cross-check on the resident figure that page granularity cannot blur.
double HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

constexpr int kStarts = 3;

void MillionFigures(benchmark::State& state, const std::filesystem::path& self) {
    for (auto _ : state) {
        const auto printed = NumbersPrintedBy(self, {"--memory"});
        if (!printed || printed->size() != 4) {
            state.SkipWithError("the child did not report");
            break;
        }
        state.SetIterationTime(printed->at(0));
        state.counters[names::residentBytesPerFigure] = printed->at(1);
        state.counters["heap_B_per_fig"] = printed->at(2);
        state.counters["list_B_per_fig"] = printed->at(3);
    }
}

} // namespace

void RegisterMemoryBenchmarks(const std::filesystem::path& self) {
    benchmark::RegisterBenchmark(names::memory,
                                 [self](benchmark::State& state) { MillionFigures(state, self); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kStarts)
        ->DisplayAggregatesOnly();
}

int RunMemoryChild() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    StartHarness("harness");
    auto form = MakeForm();
    // The surface and the text fields' buffers exist before the first reading; the two
    // figures placed for that are cleared again, and the freed pages handed back.
    static_cast<void>(form->Canvas());
    PlaceMixedFigures(*form, 2, kSeed);
    form->BitBtn1Click(form.get());
    malloc_trim(0);
    const double residentBefore = ResidentBytes();
    const double heapBefore = HeapBytes();

    const auto start = std::chrono::steady_clock::now();
    PlaceMixedFigures(*form, kManyFigures, kSeed);
    const auto end = std::chrono::steady_clock::now();

    const double residentAfter = ResidentBytes();
    const double heapAfter = HeapBytes();
    const auto figures = static_cast<double>(form->Figures().size());
    const auto list = static_cast<double>(form->Figures().size() * sizeof(Shapes::value_type));
    // Seconds spent placing, then bytes per figure: resident, allocated, and the list's part.
    std::printf("%.6f %.4f %.4f %.4f\n", std::chrono::duration<double>(end - start).count(),
                (residentAfter - residentBefore) / figures, (heapAfter - heapBefore) / figures,
                list / figures);
    std::fflush(stdout);
    // The figures are measured; the process ends here without tearing the form down.
    std::_Exit(0);
}
