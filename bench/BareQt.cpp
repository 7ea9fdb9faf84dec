// The bare Qt program of the start-up comparison: one empty widget, timed as forkdraw's start is.
//
// Usage: forkdraw_bench_bare_qt [--label]
// With --label the widget also shows one line of text, so that the first frame needs the font
// system as forkdraw's does: that run tells the font system's share of a start apart.
#include "PaintWatch.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const auto start = std::chrono::steady_clock::now();
    const QApplication application(argc, argv);
    QWidget widget;
    // The outer size of forkdraw's form, so that both first frames fill as many pixels.
    widget.resize(696, 376);
    if (argc >= 2 && std::string_view(argv[1]) == "--label") {
        auto* const label = new QLabel(QStringLiteral("Text"), &widget);
        label->move(8, 8);
    }
    PaintWatch watch(widget);
    widget.show();
    if (!watch.WaitForFirstPaint(30)) {
        std::fputs("bare Qt: no frame was painted\n", stderr);
        return 1;
    }
    const auto end = std::chrono::steady_clock::now();
    std::printf("%lld\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count()));
    return 0;
}
