// Turns a straight line with a square pen into spans, exactly, within ±2^60 device pixels.
#pragma once

#include "SpanBlitter.h"

#include <cstdint>

// Draws the line from (x0, y0) up to, but not including, (x1, y1), in device pixels, with a
// square pen penWidth pixels across (less than 1 counts as 1); see TCanvas.h for the rules.
//
// With dx = x1 - x0, dy = y1 - y0 and n = max(|dx|, |dy|), step i = 0..n-1 moves one pixel
// along the major axis (x when |dx| >= |dy|) and sits at the minor offset
// floor((2·i·|dminor| + n) / 2n) from the start: the exact position rounded to the nearest
// pixel, a tie going away from the start point. Each step's pixel is the top-left of a pen
// square. Only the steps that reach the blitter's clip are visited; coordinates are exact within
// ±2^60 and clamped onto that range beyond it.
void RasterizeLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, int penWidth,
                   std::uint32_t colour, SpanBlitter& blitter);
// The same, for a paint drawn from its last call back.
void RasterizeLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, int penWidth,
                   std::uint32_t colour, TakingSpanBlitter& blitter);
