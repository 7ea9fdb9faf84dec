// One left press and one full repaint on a shown form, each in a function of its own, for an
// instruction counter to collect alone:
//   valgrind --tool=callgrind --toggle-collect='OnePress()' forkdraw_bench_count
//   valgrind --tool=callgrind --toggle-collect='OneRepaint()' forkdraw_bench_count
#include "Scene.h"
#include "qt/FormWindow.h"
#include "qt/TestHooks.h"

#include <QApplication>
#include <cstdlib>

namespace {

constexpr int kFigures = 1000;

// The press and the paint it asks for, as the event loop would deliver them.
void Press(TForm1& form, QPoint at) {
    SendPress(AreaOf(form), Qt::LeftButton, at);
    FlushPaints();
}

void Repaint(TForm1& form) {
    form.Invalidate();
    WindowOf(form).repaint();
}

// The counted calls.
[[gnu::noinline]] void OnePress(TForm1& form, QPoint at) {
    Press(form, at);
}
[[gnu::noinline]] void OneRepaint(TForm1& form) {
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
    const std::vector<QPoint> points = DrawingPoints(*form, 2, kSeed);
    // Once each before the counted calls, so that neither pays for a first use.
    Press(*form, points[0]);
    Repaint(*form);
    OnePress(*form, points[1]);
    OneRepaint(*form);
    return PaintedPixels(*form) > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
