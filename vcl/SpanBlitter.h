// The one writer of pixels: every primitive reaches the surface as horizontal spans.
#pragma once

#include "PixelBuffer.h"

#include <algorithm>
#include <cstdint>

class SpanBlitter {
public:
    // A target without pixels or with a non-positive side is treated as an empty surface.
    explicit SpanBlitter(PixelBuffer target);

    // Fills columns x0..x1-1 of row y with colour; whatever lies off the surface is dropped.
    void Fill(std::int64_t y, std::int64_t x0, std::int64_t x1, std::uint32_t colour);

    [[nodiscard]] const PixelBuffer& Target() const { return target_; }

    // The bounding box of every pixel written since construction or the last ResetTouched;
    // the empty rectangle {0, 0, 0, 0} while nothing has been written.
    [[nodiscard]] DeviceRect Touched() const;
    void ResetTouched();

private:
    PixelBuffer target_;
    // The touched box, inverted while empty so that growing it needs no test. Its sides are
    // 64-bit so that they cannot alias the 32-bit pixels, which lets the compiler keep them in
    // registers across a rasterizer's loop of fills.
    std::int64_t touchedLeft_ = 0;
    std::int64_t touchedTop_ = 0;
    std::int64_t touchedRight_ = 0;
    std::int64_t touchedBottom_ = 0;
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

    touchedLeft_ = std::min(touchedLeft_, left);
    touchedRight_ = std::max(touchedRight_, right);
    touchedTop_ = std::min(touchedTop_, y);
    touchedBottom_ = std::max(touchedBottom_, y + 1);
}
