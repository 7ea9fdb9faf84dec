// Collects the medians of the runs as Google Benchmark reports them, and prints the summary
// figures that the goals are judged by.
#pragma once

#include <benchmark/benchmark.h>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The registered names of the benchmarks that the summary reads.
namespace names {
inline constexpr const char* memory = "memory/1m_figures";
inline constexpr const char* repaint = "repaint/forkdraw";
inline constexpr const char* repaintQPainter = "repaint/qpainter";
inline constexpr const char* repaintFloor = "repaint/floor";
// Rounds of forkdraw's repaint beside the span floor and QPainter, with counters of the floor's
// median time per figure and of the ratios taken round by round, each with its quartiles.
inline constexpr const char* repaintPaired = "repaint/paired_rounds";
inline constexpr const char* spanFloorCounter = "span_floor_ns_per_fig";
inline constexpr const char* toSpanFloorCounter = "to_span_floor";
inline constexpr const char* toQPainterCounter = "to_qpainter";
// One benchmark presses at every count in turn; a counter of it per count.
inline constexpr const char* pressAtCounts = "press/pair_at_0_100k_1m";
inline constexpr const char* pressN0Counter = "n0";
inline constexpr const char* pressN100kCounter = "n100k";
inline constexpr const char* pressN1mCounter = "n1m";
inline constexpr const char* naivePressN100k = "press/naive_repaint_n100k";
inline constexpr const char* erase = "canvas/erase";
// A live resize's step, 8 pixels larger each way, at 100 000 and 1 000 000 figures; and rounds
// of a grow step, a full repaint at the larger size and a shrink step back, with counters of
// the medians and of the ratios taken round by round.
inline constexpr const char* resizeGrow100k = "resize/grow_8px_n100k";
inline constexpr const char* resizeGrow1m = "resize/grow_8px_n1m";
inline constexpr const char* resizePaired = "resize/paired_rounds_n100k";
inline constexpr const char* resizeGrowCounter = "grow_ns";
inline constexpr const char* resizeShrinkCounter = "shrink_ns";
inline constexpr const char* resizeFullCounter = "full_ns";
inline constexpr const char* resizeGrowRatio = "grow_to_full";
inline constexpr const char* resizeShrinkRatio = "shrink_to_full";
// Rounds on 100 000 figures of a press placing a circle, its undo and its redo, a full repaint,
// and the undo of a clear, with counters of the medians and of the ratios taken round by round.
inline constexpr const char* undoPaired = "undo/paired_rounds_n100k";
inline constexpr const char* undoPressCounter = "press_ns";
inline constexpr const char* undoCounter = "undo_ns";
inline constexpr const char* undoFullCounter = "full_ns";
inline constexpr const char* undoStepRatio = "undo_to_full";
inline constexpr const char* redoRatio = "redo_to_press";
inline constexpr const char* undoClearRatio = "undo_clear_to_full";
inline constexpr const char* hugeEllipse = "canvas/ellipse_4m_arc_across";
// The paired start-up rounds, on Qt's offscreen platform and on an X server; counters of
// each: the round-by-round ratios of forkdraw over each plain Qt program, each with its
// quartiles under the same name and a suffix.
inline constexpr const char* startupOffscreen = "startup/paired_offscreen";
inline constexpr const char* startupX11 = "startup/paired_x11";
inline constexpr const char* startupToLabel = "to_label";
inline constexpr const char* startupToPlain = "to_plain";
inline constexpr const char* startupRssToLabel = "rss_to_label";
inline constexpr const char* startupToEmpty = "to_empty";
inline constexpr const char* lowerQuartile = "_q1";
inline constexpr const char* upperQuartile = "_q3";
// The counter of names::memory that carries the resident bytes per figure.
inline constexpr const char* residentBytesPerFigure = "rss_B_per_fig";
} // namespace names

// Google Benchmark's console table, printed once every benchmark has run, in the order they
// were registered: the repetitions run interleaved and would otherwise finish in random order.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

    // The median time per iteration in nanoseconds, or the single run's when there was one.
    [[nodiscard]] std::optional<double> Nanoseconds(const std::string& name) const;
    // The median of a user counter, as the table shows it.
    [[nodiscard]] std::optional<double> Counter(const std::string& name,
                                                const std::string& counter) const;

private:
    struct Result {
        double nanoseconds = 0;
        benchmark::UserCounters counters;
        bool median = false;
    };
    std::map<std::string, Result, std::less<>> results_;
    std::map<std::int64_t, std::vector<Run>> byFamily_;
};

// One figure a line, "name value", in a fixed order; a figure whose benchmark did not run is
// printed as n/a. The start-up ratios add their interquartile range: "name median iqr q1-q3".
// repaintFigures is the number of figures each full repaint draws.
void PrintSummary(const SummaryReporter& results, int repaintFigures, std::ostream& out);
