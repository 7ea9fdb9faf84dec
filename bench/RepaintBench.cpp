// A full repaint of 100 000 figures: through forkdraw, through QPainter alone, and the floors.
#include "Benchmarks.h"
#include "Fixtures.h"
#include "FloorRaster.h"
#include "PixelCanvas.h"
#include "Primitives.h"
#include "Quartiles.h"
#include "Scene.h"
#include "SpanFloor.h"
#include "Stopwatch.h"
#include "Summary.h"
#include "qt/FormWindow.h"
#include "qt/TestHooks.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>

namespace {

// Time per figure in the table, next to the time per repaint.
void CountFigures(benchmark::State& state, std::size_t figures) {
    state.counters["per_figure"] = benchmark::Counter(
        static_cast<double>(figures),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The path a repaint takes in the program: Invalidate marks the surface stale, and repaint()
// makes the toolkit paint the window at once, as the event loop would on the update request:
// the drawing area erases the surface, raises FormPaint (every figure through the canvas) and
// copies the surface to the window, and the controls over it paint themselves.
void RepaintForkdraw(benchmark::State& state) {
    TForm1& form = FixtureForm(Fixture::Repaint);
    if (PaintedPixels(form) == 0) {
        state.SetLabel("nothing drawn: is the rasterizer a stub?");
    }
    for (auto _ : state) {
        RepaintWhole(form);
    }
    FlushPaints();
    CountFigures(state, form.Figures().size());
}

// The recorded primitives straight to a QPainter on image: the toolkit alone.
void PaintWithQPainter(QImage& image, const std::vector<Primitive>& primitives, QRgb background) {
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    for (const Primitive& p : primitives) {
        if (p.kind == Primitive::Kind::Ellipse) {
            // An aliased outline covers one pixel past a QRect's width; the box's right and
            // bottom edges are outside it, so the rectangle is one pixel smaller.
            const int left = std::min(p.x1, p.x2);
            const int top = std::min(p.y1, p.y2);
            const int width = std::max(p.x1, p.x2) - left;
            const int height = std::max(p.y1, p.y2) - top;
            painter.drawEllipse(QRect(left, top, width - 1, height - 1));
        } else {
            painter.drawLine(QPoint(p.x1, p.y1), QPoint(p.x2, p.y2));
        }
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

// The same primitives through QPainter on an image like the surface.
void RepaintQPainter(benchmark::State& state) {
    TForm1& form = FixtureForm(Fixture::Repaint);
    const std::vector<Primitive> primitives = RecordPrimitives(form.Figures());
    const QImage& surface = SurfaceOf(form);
    QImage image(surface.size(), surface.format());
    const QRgb background = ColorToPixel(form.Color());
    for (auto _ : state) {
        PaintWithQPainter(image, primitives, background);
    }
    CountFigures(state, form.Figures().size());
}

// Which of the recorded primitives a breakdown row draws.
enum class Only { All, Lines, Ellipses };

std::vector<Primitive> Select(std::vector<Primitive> primitives, Only only) {
    if (only != Only::All) {
        const auto kind = only == Only::Lines ? Primitive::Kind::Line : Primitive::Kind::Ellipse;
        std::erase_if(primitives, [kind](const Primitive& p) { return p.kind != kind; });
    }
    return primitives;
}

// An image of the surface's size and format, and the pixel view of it that drawing code takes.
struct Scratch {
    explicit Scratch(const QImage& like) : image(like.size(), like.format()) {}
    [[nodiscard]] PixelBuffer Pixels() {
        return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                image.bytesPerLine() / 4};
    }
    QImage image;
};

// The same primitives drawn by the plainest code: how fast this work can go at all.
void RepaintFloor(benchmark::State& state, Only only) {
    TForm1& form = FixtureForm(Fixture::Repaint);
    const std::vector<Primitive> primitives = Select(RecordPrimitives(form.Figures()), only);
    Scratch scratch(SurfaceOf(form));
    const PixelBuffer target = scratch.Pixels();
    const std::uint32_t background = ColorToPixel(form.Color());
    for (auto _ : state) {
        std::fill_n(target.pixels, target.stride * target.height, background);
        FloorDraw(target, primitives, 0xFF000000U, 0xFFFFFFFFU);
        benchmark::ClobberMemory();
    }
    CountFigures(state, form.Figures().size());
}

// The same primitives through a canvas of its own on an image: the rasterizer's share of a
// repaint, without the figures' own arithmetic and without the window around it.
void RepaintCanvasOnly(benchmark::State& state, Only only) {
    TForm1& form = FixtureForm(Fixture::Repaint);
    const std::vector<Primitive> primitives = Select(RecordPrimitives(form.Figures()), only);
    Scratch scratch(SurfaceOf(form));
    const PixelBuffer target = scratch.Pixels();
    PixelCanvas canvas;
    canvas.Attach(target, DeviceScale());
    const std::uint32_t background = ColorToPixel(form.Color());
    for (auto _ : state) {
        std::fill_n(target.pixels, target.stride * target.height, background);
        for (const Primitive& p : primitives) {
            if (p.kind == Primitive::Kind::Ellipse) {
                canvas.Ellipse(p.x1, p.y1, p.x2, p.y2);
            } else {
                canvas.MoveTo(p.x1, p.y1);
                canvas.LineTo(p.x2, p.y2);
            }
        }
        benchmark::ClobberMemory();
    }
    CountFigures(state, form.Figures().size());
}

// Rounds of forkdraw's repaint, the span floor and QPainter, one of each per round: each ratio
// is taken within its round, so that the machine's speed, which moves by tens of percent from
// second to second on a shared host, cancels out of it.
void PairedRounds(benchmark::State& state) {
    constexpr int kRounds = 11;
    TForm1& form = FixtureForm(Fixture::Repaint);
    const QImage surface = SurfaceOf(form);
    const QRgb background = ColorToPixel(form.Color());
    Scratch scratch(surface);
    const PixelBuffer target = scratch.Pixels();
    const SpanFloor floor(form.Figures(), target, background);
    const std::vector<Primitive> primitives = RecordPrimitives(form.Figures());
    QImage image(surface.size(), surface.format());
    const auto repaint = [&] { RepaintWhole(form); };
    std::vector<double> floorTimes;
    std::vector<double> toFloor;
    std::vector<double> toQPainter;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            const double ours = NanosecondsOf(repaint);
            const double spans = NanosecondsOf([&] {
                floor.Draw(target);
                benchmark::ClobberMemory();
            });
            const double toolkit =
                NanosecondsOf([&] { PaintWithQPainter(image, primitives, background); });
            floorTimes.push_back(spans);
            toFloor.push_back(ours / spans);
            toQPainter.push_back(ours / toolkit);
        }
    }
    // The floor is only a floor if it leaves the repaint's own picture.
    const QImage painted = SurfaceOf(form);
    for (int y = 0; y < painted.height(); ++y) {
        if (std::memcmp(painted.constScanLine(y), scratch.image.constScanLine(y),
                        static_cast<std::size_t>(painted.width()) * 4) != 0) {
            state.SkipWithError("the span floor's picture differs from the repaint's");
            return;
        }
    }
    const auto figures = static_cast<double>(form.Figures().size());
    state.counters[names::spanFloorCounter] = Median(floorTimes) / figures;
    state.counters["runs_per_figure"] = static_cast<double>(floor.Runs()) / figures;
    Quartiles(state, names::toSpanFloorCounter, toFloor);
    Quartiles(state, names::toQPainterCounter, toQPainter);
}

} // namespace

void RegisterRepaintBenchmarks() {
    const auto add = [](const char* name, auto function) {
        benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(kMinSeconds)
            ->Repetitions(kRepetitions)
            ->DisplayAggregatesOnly();
    };
    add(names::repaint, &RepaintForkdraw);
    add(names::repaintQPainter, &RepaintQPainter);
    add(names::repaintFloor, [](benchmark::State& state) { RepaintFloor(state, Only::All); });
    // The breakdown: where the difference between forkdraw and the floor lies. Every row is
    // still divided by the number of figures, so that the rows add up.
    add("repaint/canvas_only",
        [](benchmark::State& state) { RepaintCanvasOnly(state, Only::All); });
    add("repaint/canvas_only_lines",
        [](benchmark::State& state) { RepaintCanvasOnly(state, Only::Lines); });
    add("repaint/canvas_only_ellipses",
        [](benchmark::State& state) { RepaintCanvasOnly(state, Only::Ellipses); });
    add("repaint/floor_lines", [](benchmark::State& state) { RepaintFloor(state, Only::Lines); });
    add("repaint/floor_ellipses",
        [](benchmark::State& state) { RepaintFloor(state, Only::Ellipses); });
    benchmark::RegisterBenchmark(names::repaintPaired, &PairedRounds)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(1);
}
