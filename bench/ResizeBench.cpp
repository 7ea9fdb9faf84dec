// One step of a live resize, delivered and painted: the window grows or shrinks by 8 pixels
// each way, as a drag of its corner does, beside a full repaint of the same figures.
#include "Benchmarks.h"
#include "Fixtures.h"
#include "Quartiles.h"
#include "Scene.h"
#include "Stopwatch.h"
#include "Summary.h"
#include "qt/FormWindow.h"
#include "qt/TestHooks.h"

#include <QApplication>
#include <QSize>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

constexpr int kStep = 8;

// The window at size, with the resize delivered and the window painted at once, as the event
// loop paints it after the window system's configure.
void ResizeAndPaint(TForm1& form, const QSize& size) {
    FormWindow& window = WindowOf(form);
    window.resize(size);
    QApplication::sendPostedEvents();
    window.repaint();
}

// The step from the smaller size to the larger, on the fixture's figures: what a live resize
// costs a frame.
void GrowStep(benchmark::State& state, Fixture fixture) {
    TForm1& form = FixtureForm(fixture);
    const QSize small = WindowOf(form).size();
    const QSize large = small + QSize(kStep, kStep);
    for (auto _ : state) {
        state.PauseTiming();
        ResizeAndPaint(form, small);
        state.ResumeTiming();
        ResizeAndPaint(form, large);
    }
    ResizeAndPaint(form, small);
}

// A grow step, a full repaint at the larger size and a shrink step back, in rounds: each ratio
// is taken within its round, so that the machine's speed, which moves by tens of percent from
// second to second on a shared host, cancels out of it.
void PairedRounds(benchmark::State& state) {
    constexpr int kRounds = 15;
    TForm1& form = FixtureForm(Fixture::Resize100k);
    const QSize small = WindowOf(form).size();
    const QSize large = small + QSize(kStep, kStep);
    std::vector<double> grow;
    std::vector<double> shrink;
    std::vector<double> full;
    std::vector<double> growRatio;
    std::vector<double> shrinkRatio;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            ResizeAndPaint(form, small);
            grow.push_back(NanosecondsOf([&] { ResizeAndPaint(form, large); }));
            full.push_back(NanosecondsOf([&] { RepaintWhole(form); }));
            shrink.push_back(NanosecondsOf([&] { ResizeAndPaint(form, small); }));
            growRatio.push_back(grow.back() / full.back());
            shrinkRatio.push_back(shrink.back() / full.back());
        }
    }
    state.counters[names::resizeGrowCounter] = Median(grow);
    state.counters[names::resizeShrinkCounter] = Median(shrink);
    state.counters[names::resizeFullCounter] = Median(full);
    state.counters[names::resizeGrowRatio] = Median(growRatio);
    state.counters[names::resizeShrinkRatio] = Median(shrinkRatio);
}

} // namespace

void RegisterResizeBenchmarks() {
    const auto add = [](const char* name, auto function) {
        benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(kMinSeconds)
            ->Repetitions(kRepetitions)
            ->DisplayAggregatesOnly();
    };
    add(names::resizeGrow100k,
        [](benchmark::State& state) { GrowStep(state, Fixture::Resize100k); });
    add(names::resizeGrow1m, [](benchmark::State& state) { GrowStep(state, Fixture::Resize1m); });
    benchmark::RegisterBenchmark(names::resizePaired, &PairedRounds)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(kRepetitions)
        ->DisplayAggregatesOnly();
}
