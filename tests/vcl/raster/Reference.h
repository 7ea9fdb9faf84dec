// Brute-force pictures of the pixel rules, pixel by pixel, to hold the rasterizers against.
#pragma once

#include "Surface.h"

#include <cstdint>

// Paints the ellipse in the box (x1, y1)-(x2, y2) onto the surface with kPen and kBrush,
// testing every pixel of the surface and of a margin pen pixels wide around it.
void DrawReferenceEllipse(Surface& surface, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                          std::int64_t y2, int pen);

// Paints the line from (x0, y0) to (x1, y1) onto the surface with kPen, stepping exactly over
// the major coordinates whose pen square can reach the surface.
void DrawReferenceLine(Surface& surface, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                       std::int64_t y1, int pen);

// A device scale num/den as the reference takes it: device pixels per client pixel.
struct ReferenceScale {
    std::int64_t num;
    std::int64_t den;
};

// The device coordinate of client coordinate c, straight from the rule: the first device pixel
// whose centre, at d + 1/2, is not left of c·num/den. Found by search from a floating estimate,
// each candidate decided exactly.
[[nodiscard]] std::int64_t ReferenceDeviceEdge(std::int64_t c, ReferenceScale scale);

// The pen's device width: max(1, width) times the scale, to the nearest whole number with halves
// going up, at least 1; worked out in long double.
[[nodiscard]] int ReferenceDevicePen(int width, ReferenceScale scale);

// The canvas's Ellipse(x1, y1, x2, y2) and MoveTo(x0, y0), LineTo(x1, y1) in client coordinates
// at a scale, with a pen width client pixels wide, as device pictures.
void DrawReferenceCanvasEllipse(Surface& surface, ReferenceScale scale, int x1, int y1, int x2,
                                int y2, int width);
void DrawReferenceCanvasLine(Surface& surface, ReferenceScale scale, int x0, int y0, int x1, int y1,
                             int width);
