// The one writer of pixels: every primitive reaches the surface as spans along a row or column.
// Writing is the blitter's job; it hands each clipped span to a DamageBox, which keeps the
// record of what was written.
#pragma once

#include "DamageBox.h"
#include "PixelBuffer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cwchar>

// How long the middle of a framed span may be. A shape a few pixels wide fills with the plain
// loop; one wider than the surface may fill rows as long as the surface, which the C library's
// wide fill writes about three times as fast, choosing the widest stores the processor has.
enum class Middle : std::uint8_t { Short, Long };

class SpanBlitter {
public:
    // A target without pixels or with a non-positive side is treated as an empty surface.
    explicit SpanBlitter(PixelBuffer target);

    // Fills columns x0..x1-1 of row y with colour; whatever lies off the surface is dropped.
    void Fill(std::int64_t y, std::int64_t x0, std::int64_t x1, std::uint32_t colour);

    // Fills rows y0..y1-1 of column x with colour, for the runs of a steep line.
    void FillColumn(std::int64_t x, std::int64_t y0, std::int64_t y1, std::uint32_t colour);

    // Fills columns x0..x3-1 of row y as one framed span: x0..x1-1 and x2..x3-1 with edge and
    // x1..x2-1 with middle, for x0 <= x1 <= x2 <= x3; whatever lies off the surface is dropped.
    // It saves a row's outline and fill from being clipped and recorded three times over.
    template <Middle kind = Middle::Short>
    void FillFramed(std::int64_t y, std::int64_t x0, std::int64_t x1, std::int64_t x2,
                    std::int64_t x3, std::uint32_t edge, std::uint32_t middle);

    [[nodiscard]] const PixelBuffer& Target() const { return target_; }

    // The bounding box of every pixel written since construction; the empty rectangle
    // {0, 0, 0, 0} while nothing has been written.
    [[nodiscard]] DeviceRect Touched() const { return damage_.Rect(); }

private:
    // Stores colour to pixels begin..end-1 of a row.
    static void Store(std::uint32_t* begin, const std::uint32_t* end, std::uint32_t colour) {
        for (std::uint32_t* p = begin; p < end; ++p) {
            *p = colour;
        }
    }
    // The same for a run that may be long: from kLongRun pixels on, through the wide fill.
    static void StoreLong(std::uint32_t* begin, const std::uint32_t* end, std::uint32_t colour) {
        static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
        if (end - begin >= kLongRun) {
            std::wmemset(reinterpret_cast<wchar_t*>(begin), static_cast<wchar_t>(colour),
                         static_cast<std::size_t>(end - begin));
        } else {
            Store(begin, end, colour);
        }
    }
    static constexpr std::ptrdiff_t kLongRun = 64;

    PixelBuffer target_;
    DamageBox damage_;
};

// Inline, as a clipped repaint makes a blitter for each call it draws.
inline SpanBlitter::SpanBlitter(PixelBuffer target) : target_(target) {
    // The fills only test rows and columns against the sides, so a surface that cannot be written
    // is reduced to one with none.
    if (target_.pixels == nullptr || target_.width <= 0 || target_.height <= 0) {
        target_.width = 0;
        target_.height = 0;
    }
}

// The fills are inline because the rasterizers call them once per span, and many spans are a
// pixel or two long.
inline void SpanBlitter::Fill(std::int64_t y, std::int64_t x0, std::int64_t x1,
                              std::uint32_t colour) {
    if (y < 0 || y >= target_.height) {
        return;
    }
    const std::int64_t left = std::max<std::int64_t>(x0, 0);
    const std::int64_t right = std::min<std::int64_t>(x1, target_.width);
    if (left >= right) {
        return;
    }
    std::uint32_t* row = target_.pixels + y * target_.stride;
    Store(row + left, row + right, colour);
    damage_.Add(left, y, right, y + 1);
}

inline void SpanBlitter::FillColumn(std::int64_t x, std::int64_t y0, std::int64_t y1,
                                    std::uint32_t colour) {
    if (x < 0 || x >= target_.width) {
        return;
    }
    const std::int64_t top = std::max<std::int64_t>(y0, 0);
    const std::int64_t bottom = std::min<std::int64_t>(y1, target_.height);
    if (top >= bottom) {
        return;
    }
    std::uint32_t* pixel = target_.pixels + top * target_.stride + x;
    for (std::int64_t y = top; y < bottom; ++y, pixel += target_.stride) {
        *pixel = colour;
    }
    damage_.Add(x, top, x + 1, bottom);
}

template <Middle kind>
inline void SpanBlitter::FillFramed(std::int64_t y, std::int64_t x0, std::int64_t x1,
                                    std::int64_t x2, std::int64_t x3, std::uint32_t edge,
                                    std::uint32_t middle) {
    if (y < 0 || y >= target_.height) {
        return;
    }
    const std::int64_t left = std::max<std::int64_t>(x0, 0);
    const std::int64_t right = std::min<std::int64_t>(x3, target_.width);
    if (left >= right) {
        return;
    }
    const std::int64_t innerLeft = std::clamp(x1, left, right);
    const std::int64_t innerRight = std::clamp(x2, innerLeft, right);
    std::uint32_t* row = target_.pixels + y * target_.stride;
    Store(row + left, row + innerLeft, edge);
    if constexpr (kind == Middle::Long) {
        StoreLong(row + innerLeft, row + innerRight, middle);
    } else {
        Store(row + innerLeft, row + innerRight, middle);
    }
    Store(row + innerRight, row + right, edge);
    damage_.Add(left, y, right, y + 1);
}
