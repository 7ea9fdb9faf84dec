// Building, showing and pressing the benchmarked forms.
#include "Scene.h"

#include "SysUtils.h"
#include "TApplication.h"
#include "qt/FormWindow.h"
#include "qt/TestHooks.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>
#include <random>

// Builds a form, fills it through its own press handler, shows it and delivers presses to it, so
// that a benchmark works on the state a user would produce. Positions and lengths come from
// generators seeded by the caller, so an equal seed and form size repeat the same scene. SendPress
// returns once the press is handled, and FlushPaints then delivers the updates posted meanwhile.
std::unique_ptr<TForm1> MakeForm() {
    auto form = std::make_unique<TForm1>(Application);
    form->DoCreate();
    return form;
}

// Even indices press left and odd ones right, so a count of 5 gives three left presses and two
// right ones. A length is drawn for right presses alone.
void PlaceMixedFigures(TForm1& form, int count, std::uint32_t seed) {
    std::mt19937 random(seed);
    // Both bounds are inclusive, hence the minus one; the max keeps the range valid when the form
    // has no width.
    std::uniform_int_distribution<int> column(0, std::max(0, form.ClientWidth() - 1));
    std::uniform_int_distribution<int> row(0, std::max(0, form.ClientHeight() - 1));
    std::uniform_int_distribution<int> length(kShortestLength, kLongestLength);
    form.Edit2->SetText(IntToStr(kFigureSize));
    const TShiftState left{ssLeft};
    const TShiftState right{ssRight};
    for (int i = 0; i < count; ++i) {
        const int x = column(random);
        const int y = row(random);
        if (i % 2 == 0) {
            form.FormMouseDown(&form, mbLeft, left, x, y);
        } else {
            form.Edit1->SetText(IntToStr(length(random)));
            form.FormMouseDown(&form, mbRight, right, x, y);
        }
    }
}

void ShowAndSettle(TForm1& form) {
    form.Show();
    QWidget& window = WindowOf(form);
    // The offscreen platform exposes a window within a few rounds of the event loop.
    for (int round = 0; round < 100; ++round) {
        QApplication::processEvents();
        QApplication::sendPostedEvents();
        // At least three rounds run, and the bound of 100 ends the wait if the window is never
        // exposed.
        if (window.windowHandle() != nullptr && window.windowHandle()->isExposed() && round >= 2) {
            break;
        }
    }
}

void FlushPaints() {
    QApplication::sendPostedEvents();
}

void SendPress(QWidget& window, Qt::MouseButton button, QPoint at) {
    const QPointF local(at);
    // The button is given twice: as the cause of the event and as the set held down, which for a
    // press includes it.
    QMouseEvent press(QEvent::MouseButtonPress, local, window.mapToGlobal(local), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
}

std::vector<QPoint> DrawingPoints(TForm1& form, std::size_t count, std::uint32_t seed) {
    const QWidget& area = AreaOf(form);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> column(0, std::max(0, area.width() - 1));
    std::uniform_int_distribution<int> row(0, std::max(0, area.height() - 1));
    std::vector<QPoint> points;
    points.reserve(count);
    while (points.size() < count) {
        // x is drawn in its own statement because the evaluation order of arguments is
        // unspecified, and the points could then differ between compilers.
        const int x = column(random);
        const QPoint at(x, row(random));
        // A point on a child widget is dropped and drawn anew, so the result has exactly count
        // entries; some spot must be uncovered.
        if (area.childAt(at) == nullptr) {
            points.push_back(at);
        }
    }
    return points;
}

std::int64_t PaintedPixels(TForm1& form) {
    const QImage& surface = SurfaceOf(form);
    const QRgb background = ColorToPixel(form.Color());
    std::int64_t painted = 0;
    for (int y = 0; y < surface.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(surface.constScanLine(y));
        for (int x = 0; x < surface.width(); ++x) {
            // Alpha is forced to opaque on both sides so that only colour counts: 0x00FF0000
            // equals 0xFFFF0000 here.
            painted += (line[x] | 0xFF000000U) != (background | 0xFF000000U) ? 1 : 0;
        }
    }
    return painted;
}
