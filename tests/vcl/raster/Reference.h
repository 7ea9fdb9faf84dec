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
