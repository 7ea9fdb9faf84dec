// Single canvas calls whose boxes reach far past the surface: their cost is bounded by what is
// visible, which the erase of the whole surface puts in scale.
#include "Benchmarks.h"
#include "Fixtures.h"
#include "Scene.h"
#include "Summary.h"
#include "qt/FormWindow.h"
#include "qt/TestHooks.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// The erase a repaint starts with: the drawing area fills its surface with the form's colour by
// QImage::fill. The layer lends its surface out only to be read, so the same call is timed on
// an image of the same size and format.
void Erase(benchmark::State& state) {
    TForm1& form = FixtureForm(Fixture::Canvas);
    const QImage& surface = SurfaceOf(form);
    QImage image(surface.size(), surface.format());
    const QRgb colour = ColorToPixel(form.Color());
    for (auto _ : state) {
        image.fill(colour);
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(image.width()) * image.height();
}

// Times one call of draw on the canvas of a shown form, outside a repaint: the call draws on the
// surface and asks the toolkit to update what it touched, as a press does. The updates are
// delivered once the timing is over.
void OnCanvas(benchmark::State& state, const std::function<void(TCanvas&, QSize)>& draw) {
    TForm1& form = FixtureForm(Fixture::Canvas);
    TCanvas& canvas = *form.Canvas();
    const QSize size = SurfaceOf(form).size();
    draw(canvas, size);
    if (PaintedPixels(form) == 0) {
        state.SetLabel("nothing drawn: is the rasterizer a stub?");
    }
    for (auto _ : state) {
        draw(canvas, size);
        benchmark::ClobberMemory();
    }
    FlushPaints();
}

// A box 4 000 000 pixels across whose outline runs diagonally through the surface's middle:
// the part of the surface towards the ellipse's centre is fill, an arc of outline crosses it.
void HugeEllipseArc(TCanvas& canvas, QSize size) {
    constexpr int radius = 2'000'000;
    const int offset = static_cast<int>(std::lround(radius / std::sqrt(2.0)));
    const int centreX = size.width() / 2 - offset;
    const int centreY = size.height() / 2 - offset;
    canvas.Ellipse(centreX - radius, centreY - radius, centreX + radius, centreY + radius);
}

// A box of the given width and height centred on the surface, which lies wholly in its fill.
void CentredEllipse(TCanvas& canvas, QSize size, int width) {
    const int left = size.width() / 2 - width / 2;
    const int top = size.height() / 2 - width / 2;
    canvas.Ellipse(left, top, left + width, top + width);
}

// The line between the two extremes of the 32-bit range crosses the surface diagonally.
void ExtremeLine(TCanvas& canvas, QSize /*size*/) {
    canvas.MoveTo(kIntMin, kIntMin);
    canvas.LineTo(kIntMax, kIntMax);
}

void Register(const char* name, std::function<void(TCanvas&, QSize)> draw) {
    benchmark::RegisterBenchmark(
        name, [draw = std::move(draw)](benchmark::State& state) { OnCanvas(state, draw); })
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(kMinSeconds)
        ->Repetitions(kRepetitions)
        ->DisplayAggregatesOnly();
}

} // namespace

void RegisterCanvasBenchmarks() {
    benchmark::RegisterBenchmark(names::erase, &Erase)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(kMinSeconds)
        ->Repetitions(kRepetitions)
        ->DisplayAggregatesOnly();
    Register(names::hugeEllipse, &HugeEllipseArc);
    Register("canvas/ellipse_4m_centred",
             [](TCanvas& canvas, QSize size) { CentredEllipse(canvas, size, 4'000'000); });
    Register("canvas/ellipse_int_max_centred",
             [](TCanvas& canvas, QSize size) { CentredEllipse(canvas, size, kIntMax); });
    Register("canvas/line_int_extremes", &ExtremeLine);
}
