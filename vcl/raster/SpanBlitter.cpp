// The blitter's surface check; the fills are inline.
#include "SpanBlitter.h"

SpanBlitter::SpanBlitter(PixelBuffer target) : target_(target) {
    // The fills only test rows and columns against the sides, so a surface that cannot be written
    // is reduced to one with none.
    if (target_.pixels == nullptr || target_.width <= 0 || target_.height <= 0) {
        target_.width = 0;
        target_.height = 0;
    }
}
