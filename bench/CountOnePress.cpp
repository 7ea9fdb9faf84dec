// Left presses and a full repaint on a shown form, each in a function of its own, for an
// instruction counter to collect alone; the presses are several, so that their mean does not
// hang on where one allocation happens to fall in the heap:
//   valgrind --tool=callgrind --toggle-collect='*CountedPresses*' forkdraw_bench_count
//   valgrind --tool=callgrind --toggle-collect='*CountedRepaint*' forkdraw_bench_count
#include "Scene.h"
#include "qt/FormWindow.h"
#include "qt/TestHooks.h"

#include <QApplication>
#include <cstdlib>
#include <span>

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

} // namespace

int main() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    StartHarness("harness");
    const std::unique_ptr<TForm1> form = MakeForm();
    ShowAndSettle(*form);
    PlaceMixedFigures(*form, kFigures, kSeed);
    FlushPaints();
    const std::vector<QPoint> points = DrawingPoints(*form, kCountedPresses + 1, kSeed);
    // Once each before the counted calls, so that neither pays for a first use.
    Press(*form, points[0]);
    Repaint(*form);
    CountedPresses(*form, std::span(points).subspan(1));
    CountedRepaint(*form);
    return PaintedPixels(*form) > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
