// The summary: medians taken from the aggregate rows, and the ratios between them.
#include "Summary.h"

#include <iomanip>

// Collects benchmark results as they arrive, holds back the console table until the end, and
// prints the summary lines from what was collected. ReportRuns files each run twice: whole under
// its family for the table, and reduced to time and counters under its function name for lookups.
// Finalize prints the table, while PrintSummary reads through Nanoseconds and Counter. A missing
// value travels as an empty optional through the arithmetic helpers and ends as n/a, so one
// skipped benchmark does not stop the others from being printed.
void SummaryReporter::ReportRuns(const std::vector<Run>& reports) {
    for (const Run& run : reports) {
        byFamily_[run.family_index].push_back(run);
        // A failed run stays in the table, where its error is shown, but gives the summary no
        // value. This is how a start-up benchmark skipped for want of an X server ends as n/a.
        if (run.error_occurred) {
            continue;
        }
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const bool single = run.run_type == Run::RT_Iteration;
        Result& result = results_[run.run_name.function_name];
        // A median, once seen, is what the summary uses; a lone run stands in without one.
        if (median || (single && !result.median)) {
            // The adjusted time is in the run's own unit and the multiplier is that unit's count
            // per second: 2.5 ms gives 2.5 * 1e9 / 1000 = 2500000 ns.
            result.nanoseconds =
                run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            result.counters = run.counters;
            // Once this is true, later single runs no longer replace the result; until then the
            // latest single run wins.
            result.median = median;
        }
    }
}

// The map is ordered by family index, which puts the families in registration order. The qualified
// calls reach the base class's printing; an unqualified ReportRuns would only file the runs again.
void SummaryReporter::Finalize() {
    for (const auto& [family, runs] : byFamily_) {
        ConsoleReporter::ReportRuns(runs);
    }
    ConsoleReporter::Finalize();
}

std::optional<double> SummaryReporter::Nanoseconds(const std::string& name) const {
    const auto found = results_.find(name);
    if (found == results_.end()) {
        return std::nullopt;
    }
    return found->second.nanoseconds;
}

// Empty both when the benchmark left no result and when its result lacks this counter.
std::optional<double> SummaryReporter::Counter(const std::string& name,
                                               const std::string& counter) const {
    const auto found = results_.find(name);
    if (found == results_.end()) {
        return std::nullopt;
    }
    const auto value = found->second.counters.find(counter);
    if (value == found->second.counters.end()) {
        return std::nullopt;
    }
    return value->second.value;
}

namespace {

// A divisor of zero or less counts as missing, so the summary shows n/a rather than an infinity.
// 300 over 200 gives 1.5.
std::optional<double> Ratio(std::optional<double> over, std::optional<double> under) {
    if (!over || !under || *under <= 0) {
        return std::nullopt;
    }
    return *over / *under;
}

// Spreads the time of one whole repaint over its figures: 2000000 ns for 100000 figures is 20 ns
// each.
std::optional<double> PerFigure(std::optional<double> total, int figures) {
    if (!total || figures <= 0) {
        return std::nullopt;
    }
    return *total / figures;
}

// "name median iqr q1-q3" from a counter and its quartiles.
void LineWithQuartiles(std::ostream& out, const SummaryReporter& results, const char* line,
                       const char* benchmark, const char* counter) {
    const std::string name(counter);
    const auto median = results.Counter(benchmark, name);
    // The quartiles are counters of the same benchmark, found by suffix: to_label has to_label_q1
    // and to_label_q3 beside it.
    const auto q1 = results.Counter(benchmark, name + names::lowerQuartile);
    const auto q3 = results.Counter(benchmark, name + names::upperQuartile);
    out << line << ' ';
    // All three values are needed. A median of 1.25 between 1.2 and 1.3 prints as 1.250 iqr
    // 1.200-1.300.
    if (median && q1 && q3) {
        out << std::fixed << std::setprecision(3) << *median << " iqr " << *q1 << '-' << *q3;
    } else {
        out << "n/a";
    }
    out << '\n';
}

// Precision stays set on a stream, so it is given anew with each value: 12.5 with 2 decimals
// prints as 12.50.
void Line(std::ostream& out, const char* name, std::optional<double> value, int decimals) {
    out << name << ' ';
    if (value) {
        out << std::fixed << std::setprecision(decimals) << *value;
    } else {
        out << "n/a";
    }
    out << '\n';
}

} // namespace

void PrintSummary(const SummaryReporter& results, int repaintFigures, std::ostream& out) {
    const auto repaint = PerFigure(results.Nanoseconds(names::repaint), repaintFigures);
    const auto qpainter = PerFigure(results.Nanoseconds(names::repaintQPainter), repaintFigures);
    const auto floor = PerFigure(results.Nanoseconds(names::repaintFloor), repaintFigures);
    // These counters hold seconds, so they are scaled to match the nanoseconds used elsewhere:
    // 0.000002 becomes 2000. An absent counter stays empty.
    const auto press = [&](const char* counter) -> std::optional<double> {
        const auto seconds = results.Counter(names::pressAtCounts, counter);
        return seconds ? std::optional(*seconds * 1e9) : std::nullopt;
    };
    const auto press0 = press(names::pressN0Counter);
    const auto press1m = press(names::pressN1mCounter);

    out << '\n';
    Line(out, "repaint_ns_per_figure", repaint, 2);
    Line(out, "repaint_qpainter_ns_per_figure", qpainter, 2);
    Line(out, "repaint_floor_ns_per_figure", floor, 2);
    // Divides the medians of two separate benchmarks, unlike the paired ratios below, which were
    // taken within rounds.
    Line(out, "repaint_ratio_to_floor", Ratio(repaint, floor), 3);
    // This counter is already a time per figure, so it does not go through PerFigure.
    Line(out, "repaint_span_floor_ns_per_figure",
         results.Counter(names::repaintPaired, names::spanFloorCounter), 2);
    LineWithQuartiles(out, results, "repaint_ratio_to_span_floor", names::repaintPaired,
                      names::toSpanFloorCounter);
    LineWithQuartiles(out, results, "repaint_ratio_to_qpainter", names::repaintPaired,
                      names::toQPainterCounter);
    Line(out, "press_ns_n0", press0, 0);
    Line(out, "press_ns_n1m", press1m, 0);
    Line(out, "press_ratio_1m_to_0", Ratio(press1m, press0), 3);
    // Both sides are in nanoseconds and at the same figure count, as press has already converted
    // its counter.
    Line(out, "naive_press_ratio",
         Ratio(results.Nanoseconds(names::naivePressN100k), press(names::pressN100kCounter)), 1);
    Line(out, "bytes_per_figure", results.Counter(names::memory, names::residentBytesPerFigure), 2);
    // Offscreen and X11 runs use the same counter names, so the benchmark name alone tells them
    // apart.
    const auto startup = [&](const char* line, const char* benchmark, const char* counter) {
        LineWithQuartiles(out, results, line, benchmark, counter);
    };
    startup("startup_ratio_to_label_qt", names::startupOffscreen, names::startupToLabel);
    startup("startup_ratio_to_plain_qt", names::startupOffscreen, names::startupToPlain);
    startup("startup_rss_ratio_to_label_qt", names::startupOffscreen, names::startupRssToLabel);
    startup("startup_ratio_to_empty_qt", names::startupOffscreen, names::startupToEmpty);
    startup("startup_x11_ratio_to_label_qt", names::startupX11, names::startupToLabel);
    startup("startup_x11_ratio_to_plain_qt", names::startupX11, names::startupToPlain);
    startup("startup_x11_rss_ratio_to_label_qt", names::startupX11, names::startupRssToLabel);
    // Kept in a variable because it is printed itself and is also the divisor for the step at a
    // million figures.
    const auto grow = results.Nanoseconds(names::resizeGrow100k);
    Line(out, "resize_step_ns", grow, 0);
    Line(out, "resize_step_ratio_to_repaint",
         results.Counter(names::resizePaired, names::resizeGrowRatio), 3);
    Line(out, "resize_shrink_ratio_to_repaint",
         results.Counter(names::resizePaired, names::resizeShrinkRatio), 3);
    Line(out, "resize_step_ratio_1m_to_100k", Ratio(results.Nanoseconds(names::resizeGrow1m), grow),
         3);
    Line(out, "undo_step_ratio_to_repaint",
         results.Counter(names::undoPaired, names::undoStepRatio), 3);
    // Redo is set against the press it repeats, while the undo lines around it are set against a
    // full repaint.
    Line(out, "redo_ratio_to_press", results.Counter(names::undoPaired, names::redoRatio), 3);
    Line(out, "undo_clear_ratio_to_repaint",
         results.Counter(names::undoPaired, names::undoClearRatio), 3);
    Line(out, "erase_ns", results.Nanoseconds(names::erase), 0);
    Line(out, "huge_ellipse_ns", results.Nanoseconds(names::hugeEllipse), 0);
    // The lines end in plain newlines, which need not flush, so the whole summary is pushed out
    // here.
    out.flush();
}
