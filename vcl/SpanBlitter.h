// The one writer of pixels: every primitive reaches the surface as horizontal spans.
#pragma once

#include "PixelBuffer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

class SpanBlitter {
public:
    // A target without pixels or with a non-positive side is treated as an empty surface.
    explicit SpanBlitter(PixelBuffer target);

    // Fills columns x0..x1-1 of row y with colour; whatever lies off the surface is dropped.
    void Fill(std::int64_t y, std::int64_t x0, std::int64_t x1, std::uint32_t colour);

    [[nodiscard]] const PixelBuffer& Target() const { return target_; }

    // The bounding box of every pixel written since construction or the last ResetTouched;
    // the empty rectangle {0, 0, 0, 0} while nothing has been written.
    [[nodiscard]] DeviceRect Touched() const {
        return touched_.IsEmpty() ? DeviceRect{} : touched_;
    }
    void ResetTouched() { touched_ = kNothingTouched; }

private:
    // An inverted rectangle, so that growing it needs no test for emptiness.
    static constexpr DeviceRect kNothingTouched{
        std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
        std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};

    PixelBuffer target_;
    DeviceRect touched_ = kNothingTouched;
};

// Inline because the rasterizers call it once per span, and many spans are a pixel or two long.
inline void SpanBlitter::Fill(std::int64_t y, std::int64_t x0, std::int64_t x1,
                              std::uint32_t colour) {
    if (y < 0 || y >= target_.height) {
        return;
    }
    const std::int64_t left = std::max<std::int64_t>(x0, 0);
    const std::int64_t right = std::min<std::int64_t>(x1, target_.width);
    if (left >= right) {
        return;
    }
    std::fill_n(target_.pixels + y * target_.stride + left, right - left, colour);

    // All three values lie on the surface, so they fit an int.
    const auto row = static_cast<int>(y);
    touched_.left = std::min(touched_.left, static_cast<int>(left));
    touched_.right = std::max(touched_.right, static_cast<int>(right));
    touched_.top = std::min(touched_.top, row);
    touched_.bottom = std::max(touched_.bottom, row + 1);
}
