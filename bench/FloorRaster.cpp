// The floor's two loops, written for speed of reading rather than for any pixel rule.
#include "FloorRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Fills the pixels whose centres lie inside the ellipse. For a box from 0,0 to 4,4, row 0 has v =
// -0.75 and half about 1.32, so x0 is 1, x1 is 3, and pixels 1 and 2 are set.
void FloorEllipse(const PixelBuffer& target, const Primitive& box, std::uint32_t colour) {
    const double left = std::min(box.x1, box.x2);
    const double right = std::max(box.x1, box.x2);
    const double top = std::min(box.y1, box.y2);
    const double bottom = std::max(box.y1, box.y2);
    const double a = (right - left) / 2;
    const double b = (bottom - top) / 2;
    // A box without width or height draws nothing, which also keeps b from being a zero divisor
    // below.
    if (a <= 0 || b <= 0) {
        return;
    }
    const double cx = left + a;
    const double cy = top + b;
    const int firstRow = static_cast<int>(std::max(top, 0.0));
    const int endRow = static_cast<int>(std::min(bottom, static_cast<double>(target.height)));
    for (int y = firstRow; y < endRow; ++y) {
        const double v = (y + 0.5 - cy) / b;
        // Rounding could take 1 - v * v just below zero, where the root would be NaN.
        const double half = a * std::sqrt(std::max(0.0, 1 - v * v));
        const int x0 = static_cast<int>(std::max(std::ceil(cx - half - 0.5), 0.0));
        const int x1 = static_cast<int>(
            std::min(std::floor(cx + half - 0.5) + 1, static_cast<double>(target.width)));
        std::uint32_t* line = target.pixels + y * target.stride;
        for (int x = x0; x < x1; ++x) {
            line[x] = colour;
        }
    }
}

// The end point itself is left out, so a line with equal ends draws nothing: 0,0 to 2,1 sets 0,0
// and 1,1.
void FloorLine(const PixelBuffer& target, const Primitive& line, std::uint32_t colour) {
    int x = line.x1;
    int y = line.y1;
    const int dx = std::abs(line.x2 - line.x1);
    const int dy = -std::abs(line.y2 - line.y1);
    const int sx = line.x1 < line.x2 ? 1 : -1;
    const int sy = line.y1 < line.y2 ? 1 : -1;
    int error = dx + dy;
    while (x != line.x2 || y != line.y2) {
        if (x >= 0 && x < target.width && y >= 0 && y < target.height) {
            target.pixels[y * target.stride + x] = colour;
        }
        // Both tests use the error from before either step, so one pass can move diagonally.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

} // namespace

void FloorDraw(const PixelBuffer& target, std::span<const Primitive> primitives, std::uint32_t pen,
               std::uint32_t brush) {
    // Drawn in the order given, so later primitives cover earlier ones.
    for (const Primitive& primitive : primitives) {
        if (primitive.kind == Primitive::Kind::Ellipse) {
            FloorEllipse(target, primitive, brush);
        } else {
            FloorLine(target, primitive, pen);
        }
    }
}
