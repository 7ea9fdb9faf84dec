// The one writer of pixels: every primitive reaches the surface as horizontal spans.
#pragma once

#include "PixelBuffer.h"

#include <cstdint>

class SpanBlitter {
public:
    explicit SpanBlitter(PixelBuffer target);

    // Fills columns x0..x1-1 of row y with colour; whatever lies off the surface is dropped.
    void Fill(std::int64_t y, std::int64_t x0, std::int64_t x1, std::uint32_t colour);

    [[nodiscard]] const PixelBuffer& Target() const { return target_; }

    // The bounding box of every pixel written since construction or the last ResetTouched.
    [[nodiscard]] DeviceRect Touched() const { return touched_; }
    void ResetTouched() { touched_ = {}; }

private:
    PixelBuffer target_;
    DeviceRect touched_;
};
