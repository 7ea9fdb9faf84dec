// A press, from the toolkit's mouse event to the figure on the window, at several figure counts,
// and the same press in a program that repaints everything after each one.
#include "Benchmarks.h"
#include "Fixtures.h"
#include "PaintWatch.h"
#include "Scene.h"
#include "Summary.h"
#include "SysUtils.h"
#include "qt/FormWindow.h"
#include "qt/TestHooks.h"

#include <array>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

// Rounds and pairs have fixed counts, so that the figures they add leave each form's count
// about where it was: some 2 · kRounds · kRepetitions figures more than it started with.
constexpr benchmark::IterationCount kRounds = 600;
constexpr benchmark::IterationCount kNaivePairs = 8;

// Every pressed form places the same figures: filling a form leaves its length setting at
// whatever the last fork drew with, and a longer fork costs more to draw.
constexpr int kPressLength = 50;

enum class AfterPress { Nothing, RepaintAll };

// One left press and one right press on a form, each followed by delivering the paint it
// asked for, as the event loop would deliver it.
class PressPair {
public:
    PressPair(TForm1& form, AfterPress afterPress)
        : form_(form), points_(DrawingPoints(form, 256, kSeed)), afterPress_(afterPress) {
        form_.Edit1->SetText(IntToStr(kPressLength));
        form_.Edit2->SetText(IntToStr(kFigureSize));
    }

    // A press that paints nothing would make every count look equally cheap.
    [[nodiscard]] bool Paints() {
        const PaintWatch watch(AreaOf(form_));
        Press(Qt::LeftButton, points_.front());
        return watch.Paints() > 0;
    }

    // Presses at the next two points; returns the seconds it took.
    double Timed() {
        const QPoint first = points_[next_ % points_.size()];
        const QPoint second = points_[(next_ + 1) % points_.size()];
        next_ += 2;
        const auto start = std::chrono::steady_clock::now();
        Press(Qt::LeftButton, first);
        Press(Qt::RightButton, second);
        const auto end = std::chrono::steady_clock::now();
        return std::chrono::duration<double>(end - start).count();
    }

private:
    void Press(Qt::MouseButton button, QPoint at) {
        SendPress(AreaOf(form_), button, at);
        if (afterPress_ == AfterPress::RepaintAll) {
            form_.Invalidate();
        }
        FlushPaints();
    }

    TForm1& form_;
    std::vector<QPoint> points_;
    AfterPress afterPress_;
    std::size_t next_ = 0;
};

struct Count {
    Fixture fixture;
    const char* counter;
};

constexpr std::array counts{Count{Fixture::PressN0, names::pressN0Counter},
                            Count{Fixture::PressN100k, names::pressN100kCounter},
                            Count{Fixture::PressN1m, names::pressN1mCounter}};

// The counts take turns pair by pair, so that whatever else the machine does falls on all of
// them alike: their ratio is what the goal is judged by. One iteration is one pair at each
// count; a counter per count gives the time of its pair.
//
// The empty form is cleared when each repetition starts, so it holds from 0 to
// 2 · kRounds - 2 figures as its pairs place theirs. Clearing it after every pair would be
// more literal but not fairer: the clear repaints the whole form, which leaves its surface and
// its window's backing store in the caches for the next pair, a head start worth some 20 % that
// a press at a million figures never gets. Left uncleared, the three counts cost the same.
void PressAtCounts(benchmark::State& state) {
    TForm1& empty = FixtureForm(Fixture::PressN0);
    std::vector<PressPair> pairs;
    for (const Count& count : counts) {
        pairs.emplace_back(FixtureForm(count.fixture), AfterPress::Nothing);
        if (!pairs.back().Paints()) {
            state.SetLabel("a press painted nothing: is the rasterizer a stub?");
        }
    }
    empty.BitBtn1Click(&empty);
    FlushPaints();

    // Each round starts at the next count, so that no count always follows the same one.
    std::array<double, counts.size()> seconds{};
    std::size_t rounds = 0;
    for (auto _ : state) {
        double round = 0;
        for (std::size_t k = 0; k < counts.size(); ++k) {
            const std::size_t i = (rounds + k) % counts.size();
            const double pair = pairs[i].Timed();
            seconds.at(i) += pair;
            round += pair;
        }
        state.SetIterationTime(round);
        ++rounds;
    }
    for (std::size_t i = 0; i < counts.size(); ++i) {
        state.counters[counts.at(i).counter] =
            benchmark::Counter(seconds.at(i), benchmark::Counter::kAvgIterations);
    }
}

// The program that repaints everything on every press, at kRepaintFigures figures.
void NaivePress(benchmark::State& state) {
    PressPair pair(FixtureForm(Fixture::NaiveN100k), AfterPress::RepaintAll);
    if (!pair.Paints()) {
        state.SetLabel("a press painted nothing: is the rasterizer a stub?");
    }
    for (auto _ : state) {
        state.SetIterationTime(pair.Timed());
    }
}

} // namespace

void RegisterPressBenchmarks() {
    benchmark::RegisterBenchmark(names::pressAtCounts, &PressAtCounts)
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime()
        ->Iterations(kRounds)
        ->Repetitions(kRepetitions)
        ->DisplayAggregatesOnly();
    benchmark::RegisterBenchmark(names::naivePressN100k, &NaivePress)
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime()
        ->Iterations(kNaivePairs)
        ->Repetitions(kRepetitions)
        ->DisplayAggregatesOnly();
}
