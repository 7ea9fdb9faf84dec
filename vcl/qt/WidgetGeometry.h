// Bounds a form file may ask for, brought into the range Qt's widgets can hold.
#pragma once

#include <QRect>
#include <QWidget>
#include <algorithm>

// Qt computes right = left + width - 1 in int and caps sizes at QWIDGETSIZE_MAX; values beyond
// that would overflow inside Qt, so they are clamped here, where they enter it.
inline QRect WidgetBounds(int left, int top, int width, int height) {
    constexpr int limit = QWIDGETSIZE_MAX;
    return {std::clamp(left, -limit, limit), std::clamp(top, -limit, limit),
            std::clamp(width, 0, limit), std::clamp(height, 0, limit)};
}
