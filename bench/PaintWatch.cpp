// The paint watch: an event filter that lets every event through and counts the paints.
#include "PaintWatch.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <chrono>

// Counts paints by filtering the events of a widget that must outlive the watch, since the
// destructor still calls it to remove the filter.
PaintWatch::PaintWatch(QWidget& widget) : widget_(widget) {
    widget_.installEventFilter(this);
}

PaintWatch::~PaintWatch() {
    widget_.removeEventFilter(this);
}

bool PaintWatch::WaitForFirstPaint(double timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(timeoutSeconds));
    // The count is never reset, so a paint seen before the call makes this return true at once,
    // even with a zero timeout.
    while (paints_ == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        QApplication::processEvents();
    }
    return true;
}

bool PaintWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &widget_ && event->type() == QEvent::Paint) {
        ++paints_;
    }
    return false;
}
