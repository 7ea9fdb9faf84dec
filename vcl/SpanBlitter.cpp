// The blitter's surface check and its record of what it wrote; Fill itself is inline.
#include "SpanBlitter.h"

#include <limits>

SpanBlitter::SpanBlitter(PixelBuffer target) : target_(target) {
    // Fill only tests rows and columns against the sides, so a surface that cannot be written
    // is reduced to one with none.
    if (target_.pixels == nullptr || target_.width <= 0 || target_.height <= 0) {
        target_.width = 0;
        target_.height = 0;
    }
    ResetTouched();
}

DeviceRect SpanBlitter::Touched() const {
    if (touchedRight_ <= touchedLeft_) {
        return {};
    }
    // Only pixels of the surface are ever recorded, so every side fits an int.
    return {static_cast<int>(touchedLeft_), static_cast<int>(touchedTop_),
            static_cast<int>(touchedRight_), static_cast<int>(touchedBottom_)};
}

void SpanBlitter::ResetTouched() {
    touchedLeft_ = std::numeric_limits<std::int64_t>::max();
    touchedTop_ = std::numeric_limits<std::int64_t>::max();
    touchedRight_ = std::numeric_limits<std::int64_t>::min();
    touchedBottom_ = std::numeric_limits<std::int64_t>::min();
}
