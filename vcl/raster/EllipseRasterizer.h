// Turns an outlined, filled ellipse into spans, exactly, within ±2^60 device pixels.
#pragma once

#include "SpanBlitter.h"

#include <cstdint>

struct EllipseStyle {
    int penWidth = 1; // the outline's thickness in device pixels; less than 1 counts as 1
    std::uint32_t pen = 0;
    std::uint32_t brush = 0;
};

// Draws the ellipse inscribed in the box with corners (x1, y1) and (x2, y2), in device pixels.
// The corners may come in any order; see TCanvas.h for the pixel rules.
//
// A pixel is outline when one of the pixels up to penWidth away along its row or column lies
// outside the ellipse, and fill otherwise; each pixel is written once. Only the clip's rows
// are visited, in constant work each. Coordinates are exact within ±2^60 and clamped onto
// that range beyond it.
void RasterizeEllipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                      const EllipseStyle& style, SpanBlitter& blitter);
// The same, for a paint drawn from its last call back.
void RasterizeEllipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                      const EllipseStyle& style, TakingSpanBlitter& blitter);
