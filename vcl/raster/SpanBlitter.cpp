// The blitter's surface check and its record of what it wrote; the fills are inline.
#include "SpanBlitter.h"

SpanBlitter::SpanBlitter(PixelBuffer target) : target_(target) {
    // The fills only test rows and columns against the sides, so a surface that cannot be written
    // is reduced to one with none.
    if (target_.pixels == nullptr || target_.width <= 0 || target_.height <= 0) {
        target_.width = 0;
        target_.height = 0;
    }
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
    touchedLeft_ = kHighest;
    touchedTop_ = kHighest;
    touchedRight_ = kLowest;
    touchedBottom_ = kLowest;
}
