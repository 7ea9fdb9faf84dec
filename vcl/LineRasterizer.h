// Turns a one-pen-wide straight line into spans, exactly, at any 64-bit device coordinate.
#pragma once

#include "SpanBlitter.h"

#include <cstdint>

// Draws the line from (x0, y0) up to, but not including, (x1, y1), in device pixels, with a
// square pen penWidth pixels across; see TCanvas.h for the pixel rules.
void RasterizeLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                   int penWidth, std::uint32_t colour, SpanBlitter& blitter);
