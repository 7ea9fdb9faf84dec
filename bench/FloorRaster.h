// The plainest drawing of the recorded primitives: the floor that the canvas is compared with.
#pragma once

#include "PixelBuffer.h"
#include "Primitives.h"

#include <cstdint>
#include <span>

// Each ellipse is filled row by row with a span from a floating-point square root, with no
// outline and no exact pixel rule; each line is a plain Bresenham loop. Only the image's own
// edges are clipped.
void FloorDraw(const PixelBuffer& target, std::span<const Primitive> primitives, std::uint32_t pen,
               std::uint32_t brush);
