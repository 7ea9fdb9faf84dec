// Bounds a form file may ask for, brought into the range Qt's widgets can hold.
#pragma once

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

// Qt computes right = left + width - 1 in int and caps sizes at QWIDGETSIZE_MAX; values beyond
// that would overflow inside Qt, so they are clamped here, where they enter it.
inline QRect WidgetBounds(int left, int top, int width, int height) {
    constexpr int limit = QWIDGETSIZE_MAX;
    return {std::clamp(left, -limit, limit), std::clamp(top, -limit, limit),
            std::clamp(width, 0, limit), std::clamp(height, 0, limit)};
}

// A form's outer bounds: as on the original platform, a window is never larger than the desktop
// it can be on, so that a form file asking for a million pixels gets a window of the screen's
// size rather than gigabytes of window memory.
inline QRect FormBounds(int left, int top, int width, int height) {
    QRect bounds = WidgetBounds(left, top, width, height);
    QSize largest;
    for (const QScreen* screen : QGuiApplication::screens()) {
        largest = largest.expandedTo(screen->virtualSize());
    }
    if (!largest.isEmpty()) {
        bounds.setSize(bounds.size().boundedTo(largest));
    }
    return bounds;
}
