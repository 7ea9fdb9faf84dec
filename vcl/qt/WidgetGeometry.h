// The sizes a window can take: bounds a form file asks for, brought into the range Qt's widgets
// can hold, and the largest desktop a window and its pictures can grow to.
#pragma once

#include "../DeviceScale.h"
#include "../session/GeometryRequest.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <optional>

// Qt computes right = left + width - 1 in int and caps sizes at QWIDGETSIZE_MAX; values beyond
// that would overflow inside Qt, so they are clamped here, where they enter it.
inline QRect WidgetBounds(int left, int top, int width, int height) {
    constexpr int limit = QWIDGETSIZE_MAX;
    return {std::clamp(left, -limit, limit), std::clamp(top, -limit, limit),
            std::clamp(width, 0, limit), std::clamp(height, 0, limit)};
}

// The largest of sizeOf(screen) over the screens, each way; empty where no screen is known.
template <class SizeOf> QSize LargestOverScreens(SizeOf sizeOf) {
    QSize largest;
    for (const QScreen* screen : QGuiApplication::screens()) {
        largest = largest.expandedTo(sizeOf(*screen));
    }
    return largest;
}

// A form's outer bounds: as on the original platform, a window is never larger than the desktop
// it can be on, so that a form file asking for a million pixels gets a window of the screen's
// size rather than gigabytes of window memory.
inline QRect FormBounds(int left, int top, int width, int height) {
    QRect bounds = WidgetBounds(left, top, width, height);
    const QSize largest =
        LargestOverScreens([](const QScreen& screen) { return screen.virtualSize(); });
    if (!largest.isEmpty()) {
        bounds.setSize(bounds.size().boundedTo(largest));
    }
    return bounds;
}

// Where a window opens: the whole of wanted on area, the available part of its screen. A window
// that fits keeps its size and moves just enough to be whole; only one larger than the area is
// made smaller.
inline QRect FitToArea(const QRect& wanted, const QRect& area) {
    const QSize size = wanted.size().boundedTo(area.size());
    return {std::clamp(wanted.x(), area.left(), area.left() + area.width() - size.width()),
            std::clamp(wanted.y(), area.top(), area.top() + area.height() - size.height()),
            size.width(), size.height()};
}

// The outer bounds a request gives a window whose designed bounds are designed, with a frame of
// frame, on a screen whose whole and available areas are screen and available: what it leaves
// out stays as designed; never larger than the available area.
inline QRect RequestedOuter(const GeometryRequest& request, QRect designed, const QMargins& frame,
                            const QRect& screen, const QRect& available) {
    if (request.width) {
        designed.setWidth(*request.width + frame.left() + frame.right());
    }
    if (request.height) {
        designed.setHeight(*request.height + frame.top() + frame.bottom());
    }
    designed.setSize(designed.size().boundedTo(available.size()).expandedTo(QSize(1, 1)));
    if (request.x) {
        designed.moveLeft(request.fromRight
                              ? screen.left() + screen.width() - designed.width() - *request.x
                              : screen.left() + *request.x);
    }
    if (request.y) {
        designed.moveTop(request.fromBottom
                             ? screen.top() + screen.height() - designed.height() - *request.y
                             : screen.top() + *request.y);
    }
    return designed;
}

// Widget sides never exceed Qt's limit, 2^24 - 1; times the largest scale that stays below 2^31.
constexpr std::int64_t kLargestSide = std::int64_t{QWIDGETSIZE_MAX} * DeviceScale::kMaxRatio;

// Where no screen is known, the surface is bounded as on an 8K screen.
constexpr QSize kNoScreenBound(7680, 4320);

// The largest desktop a window can be on, in its own device pixels: with several screens side
// by side a window may span them all.
inline QSize LargestScreen() {
    const QSize largest = LargestOverScreens([](const QScreen& screen) {
        const DeviceScale scale = DeviceScale::FromRatio(screen.devicePixelRatio());
        const QSize desktop = screen.virtualSize();
        return QSize(static_cast<int>(std::min(scale.ToDevice(desktop.width()), kLargestSide)),
                     static_cast<int>(std::min(scale.ToDevice(desktop.height()), kLargestSide)));
    });
    return largest.isEmpty() ? kNoScreenBound : largest;
}

// The device size of a client area of width by height at scale: every device pixel whose centre
// lies inside it, bounded by the largest screen, since no picture needs to be larger.
inline QSize DeviceSizeOf(int width, int height, const DeviceScale& scale) {
    const auto deviceSide = [&](int side) {
        return static_cast<int>(std::clamp<std::int64_t>(scale.ToDevice(side), 0, kLargestSide));
    };
    return QSize(deviceSide(width), deviceSide(height)).boundedTo(LargestScreen());
}
