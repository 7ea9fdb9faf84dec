// The sizes a window can take: bounds a form file asks for, brought into the range Qt's widgets
// can hold, and the largest desktop a window and its pictures can grow to.
#pragma once

#include "../DeviceScale.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdint>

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

// Widget sides never exceed Qt's limit, 2^24 - 1; times the largest scale that stays below 2^31.
constexpr std::int64_t kLargestSide = std::int64_t{QWIDGETSIZE_MAX} * DeviceScale::kMaxRatio;

// Where no screen is known, the surface is bounded as on an 8K screen.
constexpr QSize kNoScreenBound(7680, 4320);

// The largest desktop a window can be on, in its own device pixels: with several screens side
// by side a window may span them all.
inline QSize LargestScreen() {
    QSize largest;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const DeviceScale scale = DeviceScale::FromRatio(screen->devicePixelRatio());
        const QSize desktop = screen->virtualSize();
        largest = largest.expandedTo(
            QSize(static_cast<int>(std::min(scale.ToDevice(desktop.width()), kLargestSide)),
                  static_cast<int>(std::min(scale.ToDevice(desktop.height()), kLargestSide))));
    }
    return largest.isEmpty() ? kNoScreenBound : largest;
}
