// Undo and redo on 100 000 figures, through the keys as a user gives them, beside what they
// stand in for: undoing a circle mends its box alone and is set against a full repaint, redoing
// it draws it at once as its press did, and undoing a clear repaints everything.
#include "Benchmarks.h"
#include "Fixtures.h"
#include "Quartiles.h"
#include "Scene.h"
#include "Stopwatch.h"
#include "Summary.h"
#include "qt/FormWindow.h"
#include "qt/TestHooks.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

// A key stroke with Ctrl held, delivered where the platform delivers keys: to the form's native
// window, which previews it and hands what the form leaves to the field with the caret.
void CtrlKey(TForm1& form, Qt::Key key) {
    QWindow& window = *WindowOf(form).windowHandle();
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    QApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
    QApplication::sendEvent(&window, &release);
    FlushPaints();
}

// Each ratio is taken within its round, as the resize rounds take theirs, so that the host's
// changing speed cancels out of it. Every round ends with the form as it began.
void PairedRounds(benchmark::State& state) {
    constexpr int kRounds = 15;
    TForm1& form = FixtureForm(Fixture::Undo100k);
    const std::vector<QPoint> points = DrawingPoints(form, kRounds, kSeed);
    std::vector<double> presses;
    std::vector<double> undos;
    std::vector<double> fulls;
    std::vector<double> undoRatio;
    std::vector<double> redoRatio;
    std::vector<double> undoClearRatio;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            const QPoint at = points[static_cast<std::size_t>(round)];
            const double press = NanosecondsOf([&] {
                SendPress(AreaOf(form), Qt::LeftButton, at);
                FlushPaints();
            });
            const double undo = NanosecondsOf([&] { CtrlKey(form, Qt::Key_Z); });
            const double redo = NanosecondsOf([&] { CtrlKey(form, Qt::Key_Y); });
            CtrlKey(form, Qt::Key_Z);
            const double full = NanosecondsOf([&] { RepaintWhole(form); });
            form.BitBtn1Click(form.BitBtn1);
            FlushPaints();
            const double undoClear = NanosecondsOf([&] { CtrlKey(form, Qt::Key_Z); });
            presses.push_back(press);
            undos.push_back(undo);
            fulls.push_back(full);
            undoRatio.push_back(undo / full);
            redoRatio.push_back(redo / press);
            undoClearRatio.push_back(undoClear / full);
        }
    }
    if (form.Figures().size() != static_cast<std::size_t>(kRepaintFigures)) {
        state.SkipWithError("the rounds did not leave the figures they began with");
        return;
    }
    state.counters[names::undoPressCounter] = Median(presses);
    state.counters[names::undoCounter] = Median(undos);
    state.counters[names::undoFullCounter] = Median(fulls);
    state.counters[names::undoStepRatio] = Median(undoRatio);
    state.counters[names::redoRatio] = Median(redoRatio);
    state.counters[names::undoClearRatio] = Median(undoClearRatio);
}

} // namespace

void RegisterUndoBenchmarks() {
    benchmark::RegisterBenchmark(names::undoPaired, &PairedRounds)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(kRepetitions)
        ->DisplayAggregatesOnly();
}
