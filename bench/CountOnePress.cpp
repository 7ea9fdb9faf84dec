// Left presses and a full repaint on a shown form, each in a function of its own, for an
// instruction counter to collect alone; the presses are several, so that their mean does not
// hang on where one allocation happens to fall in the heap:
//   valgrind --tool=callgrind --toggle-collect='*CountedPresses*' forkdraw_bench_count
//   valgrind --tool=callgrind --toggle-collect='*CountedRepaint*' forkdraw_bench_count
//   valgrind --tool=callgrind --toggle-collect='*CountedGrow*' forkdraw_bench_count 100000
// The last is one step of a live resize, the window 8 pixels larger each way and its paint, on as
// many figures as the resize benchmark's; the first argument, when given, is the number placed.
#include "Scene.h"
#include "qt/FormWindow.h"
#include "qt/TestHooks.h"

#include <QApplication>
#include <QSize>
#include <charconv>
#include <cstdlib>
#include <span>
#include <string_view>
#include <system_error>

namespace {

constexpr int kFigures = 1000;
// The presses counted together: the count divided by this is one press.
constexpr std::size_t kCountedPresses = 16;

// The press and the paint it asks for, as the event loop would deliver them.
void Press(TForm1& form, QPoint at) {
    SendPress(AreaOf(form), Qt::LeftButton, at);
    FlushPaints();
}

void Repaint(TForm1& form) {
    form.Invalidate();
    WindowOf(form).repaint();
}

[[gnu::noinline]] void CountedPresses(TForm1& form, std::span<const QPoint> points) {
    for (const QPoint at : points) {
        Press(form, at);
    }
}
[[gnu::noinline]] void CountedRepaint(TForm1& form) {
    Repaint(form);
}

void ResizeAndPaint(TForm1& form, QSize size) {
    FormWindow& window = WindowOf(form);
    window.resize(size);
    QApplication::sendPostedEvents();
    window.repaint();
}
[[gnu::noinline]] void CountedGrow(TForm1& form, QSize size) {
    ResizeAndPaint(form, size);
}

} // namespace

int main(int argc, char** argv) {
    int figures = kFigures;
    if (argc > 1) {
        const std::string_view given(argv[1]);
        if (std::from_chars(given.data(), given.data() + given.size(), figures).ec != std::errc{}) {
            return EXIT_FAILURE;
        }
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    StartHarness("harness");
    const std::unique_ptr<TForm1> form = MakeForm();
    ShowAndSettle(*form);
    PlaceMixedFigures(*form, figures, kSeed);
    FlushPaints();
    const std::vector<QPoint> points = DrawingPoints(*form, kCountedPresses + 1, kSeed);
    // Once each before the counted calls, so that neither pays for a first use.
    Press(*form, points[0]);
    Repaint(*form);
    CountedPresses(*form, std::span(points).subspan(1));
    CountedRepaint(*form);
    constexpr int kStep = 8;
    const QSize small = WindowOf(*form).size();
    const QSize large = small + QSize(kStep, kStep);
    ResizeAndPaint(*form, large);
    ResizeAndPaint(*form, small);
    CountedGrow(*form, large);
    return PaintedPixels(*form) > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
