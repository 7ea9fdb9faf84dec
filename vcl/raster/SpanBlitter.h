// The one writer of pixels: every primitive reaches the surface as spans along a row or column.
// Three jobs, kept apart: ClipBands cuts each span to what may be changed, the blitter writes
// what is left, and a DamageBox keeps the record of what was written.
#pragma once

#include "ClipBands.h"
#include "Coverage.h"
#include "DamageBox.h"
#include "PixelBuffer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <utility>

// How long the middle of a framed span may be. A shape a few pixels wide fills with the plain
// loop; one wider than the surface may fill rows as long as the surface, which the C library's
// wide fill writes about three times as fast, choosing the widest stores the processor has.
enum class Middle : std::uint8_t { Short, Long };

// Which pixels a blitter writes: all it is given, or, for a paint drawn from its last call back,
// only those not yet taken, each of which it then takes.
enum class Writes : std::uint8_t { All, Free };

template <Writes kWrites> class BasicSpanBlitter {
public:
    // A target without pixels or with a non-positive side is treated as an empty surface; the
    // whole of the target may be changed.
    explicit BasicSpanBlitter(PixelBuffer target);
    // Only clip may be changed: bands of a surface the size of target.
    BasicSpanBlitter(PixelBuffer target, const ClipBands& clip);

    // Fills columns x0..x1-1 of row y with colour; whatever lies outside the clip is dropped.
    void Fill(std::int64_t y, std::int64_t x0, std::int64_t x1, std::uint32_t colour);

    // Fills rows y0..y1-1 of column x with colour, for the runs of a steep line.
    void FillColumn(std::int64_t x, std::int64_t y0, std::int64_t y1, std::uint32_t colour);

    // Fills columns x0..x3-1 of row y as one framed span: x0..x1-1 and x2..x3-1 with edge and
    // x1..x2-1 with middle, for x0 <= x1 <= x2 <= x3; whatever lies outside the clip is dropped.
    // It saves a row's outline and fill from being clipped and recorded three times over.
    template <Middle kind = Middle::Short>
    void FillFramed(std::int64_t y, std::int64_t x0, std::int64_t x1, std::int64_t x2,
                    std::int64_t x3, std::uint32_t edge, std::uint32_t middle);

    // For a shape whose every span lies in a box that the clip holds (Clip().Holds): the same
    // fills, neither cut nor recorded, and the record of the box's pixels that were written.
    void FillInside(std::int64_t y, std::int64_t x0, std::int64_t x1, std::uint32_t colour) {
        std::uint32_t* row = target_.pixels + y * target_.stride;
        Store(y, row + x0, row + x1, colour);
    }
    void FillColumnInside(std::int64_t x, std::int64_t y0, std::int64_t y1, std::uint32_t colour) {
        // One pointer walks the column, so the loop keeps no row count beside it.
        const std::ptrdiff_t stride = target_.stride;
        std::uint32_t* pixel = target_.pixels + y0 * stride + x;
        const std::uint32_t* const end = pixel + (y1 - y0) * stride;
        if constexpr (kWrites == Writes::Free) {
            StoreFreeInColumn(y0, pixel, end, colour);
            return;
        }
        for (; pixel < end; pixel += stride) {
            *pixel = colour;
        }
    }
    void FillFramedInside(std::int64_t y, std::int64_t x0, std::int64_t x1, std::int64_t x2,
                          std::int64_t x3, std::uint32_t edge, std::uint32_t middle) {
        std::uint32_t* row = target_.pixels + y * target_.stride;
        Store(y, row + x0, row + x1, edge);
        Store(y, row + x1, row + x2, middle);
        Store(y, row + x2, row + x3, edge);
    }
    void RecordInside(std::int64_t left, std::int64_t top, std::int64_t right,
                      std::int64_t bottom) {
        damage_.Add(left, top, right, bottom);
    }

    // For Writes::Free: a pixel is written only while coverage has it free, and is then taken.
    void KeepTaken(Coverage& coverage) { coverage_ = &coverage; }

    [[nodiscard]] const PixelBuffer& Target() const { return target_; }
    [[nodiscard]] const ClipBands& Clip() const { return clip_; }
    // The bounding box of what may be changed; no span outside it writes anything.
    [[nodiscard]] const DeviceRect& Bounds() const { return clip_.Bounds(); }

    // The bounding box of every pixel written since construction; the empty rectangle
    // {0, 0, 0, 0} while nothing has been written.
    [[nodiscard]] DeviceRect Touched() const { return damage_.Rect(); }
    [[nodiscard]] const DamageBox& TouchedBox() const { return damage_; }

private:
    void StoreFree(std::int64_t y, std::uint32_t* begin, const std::uint32_t* end,
                   std::uint32_t colour) {
        for (std::uint32_t* p = begin; p < end; ++p) {
            if (coverage_->Take(p - target_.pixels, y)) {
                *p = colour;
            }
        }
    }
    void StoreFreeInColumn(std::int64_t y, std::uint32_t* pixel, const std::uint32_t* end,
                           std::uint32_t colour) {
        for (; pixel < end; pixel += target_.stride, ++y) {
            if (coverage_->Take(pixel - target_.pixels, y)) {
                *pixel = colour;
            }
        }
    }
    // Stores colour to pixels begin..end-1 of a row.
    void Store([[maybe_unused]] std::int64_t y, std::uint32_t* begin, const std::uint32_t* end,
               std::uint32_t colour) {
        if constexpr (kWrites == Writes::Free) {
            StoreFree(y, begin, end, colour);
        } else {
            StoreRun(begin, end, colour);
        }
    }
    // Four pixels to a 16-byte store, the last four overlapping the ones before: most runs are a
    // small circle's rows, a few pixels long, shorter than a vector loop's start and end.
    static void StoreRun(std::uint32_t* begin, const std::uint32_t* end, std::uint32_t colour) {
        const std::ptrdiff_t count = end - begin;
        if (count < 4) {
            if (count > 0) {
                begin[0] = colour;
            }
            if (count > 1) {
                begin[1] = colour;
            }
            if (count > 2) {
                begin[2] = colour;
            }
            return;
        }
        const std::array<std::uint32_t, 4> four{colour, colour, colour, colour};
        std::uint32_t* const last = begin + (count - 4);
        for (std::uint32_t* p = begin; p < last; p += 4) {
            std::memcpy(p, four.data(), sizeof four);
        }
        std::memcpy(last, four.data(), sizeof four);
    }
    // The same for a run that may be long: from kLongRun pixels on, through the wide fill.
    void StoreLong(std::int64_t y, std::uint32_t* begin, const std::uint32_t* end,
                   std::uint32_t colour) {
        static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
        if (kWrites == Writes::All && end - begin >= kLongRun) {
            std::wmemset(reinterpret_cast<wchar_t*>(begin), static_cast<wchar_t>(colour),
                         static_cast<std::size_t>(end - begin));
        } else {
            Store(y, begin, end, colour);
        }
    }
    static constexpr std::ptrdiff_t kLongRun = 64;

    static PixelBuffer Writable(PixelBuffer target) {
        // The clip of a surface that cannot be written holds nothing, so the fills never
        // reach it.
        if (target.pixels == nullptr || target.width <= 0 || target.height <= 0) {
            target.width = 0;
            target.height = 0;
        }
        return target;
    }

    PixelBuffer target_;
    ClipBands clip_;
    DamageBox damage_;
    Coverage* coverage_ = nullptr;
};

using SpanBlitter = BasicSpanBlitter<Writes::All>;
using TakingSpanBlitter = BasicSpanBlitter<Writes::Free>;

// Inline, as a repaint makes a blitter for each call it draws.
template <Writes kWrites>
inline BasicSpanBlitter<kWrites>::BasicSpanBlitter(PixelBuffer target)
    : target_(Writable(target)), clip_(target_.width, target_.height) {}

template <Writes kWrites>
inline BasicSpanBlitter<kWrites>::BasicSpanBlitter(PixelBuffer target, const ClipBands& clip)
    : target_(Writable(target)), clip_(target_.width > 0 ? clip : ClipBands()) {}

// The fills are inline because the rasterizers call them once per span, and many spans are a
// pixel or two long.
template <Writes kWrites>
inline void BasicSpanBlitter<kWrites>::Fill(std::int64_t y, std::int64_t x0, std::int64_t x1,
                                            std::uint32_t colour) {
    const ClipBands::Band* band = clip_.BandAt(y);
    if (band == nullptr) {
        return;
    }
    std::uint32_t* row = target_.pixels + y * target_.stride;
    for (std::size_t i = 0; i < band->count; ++i) {
        const std::int64_t left = std::max<std::int64_t>(x0, band->columns[i].left);
        const std::int64_t right = std::min<std::int64_t>(x1, band->columns[i].right);
        if (left < right) {
            Store(y, row + left, row + right, colour);
            damage_.Add(left, y, right, y + 1);
        }
    }
}

template <Writes kWrites>
inline void BasicSpanBlitter<kWrites>::FillColumn(std::int64_t x, std::int64_t y0, std::int64_t y1,
                                                  std::uint32_t colour) {
    for (const ClipBands::Band& band : clip_.Bands()) {
        const std::int64_t top = std::max<std::int64_t>(y0, band.top);
        const std::int64_t bottom = std::min<std::int64_t>(y1, band.bottom);
        if (top >= bottom) {
            continue;
        }
        const auto* range =
            std::find_if(band.columns.begin(), band.columns.begin() + band.count,
                         [x](const ColumnRange& c) { return x >= c.left && x < c.right; });
        if (range == band.columns.begin() + band.count) {
            continue;
        }
        FillColumnInside(x, top, bottom, colour);
        damage_.Add(x, top, x + 1, bottom);
    }
}

template <Writes kWrites>
template <Middle kind>
inline void BasicSpanBlitter<kWrites>::FillFramed(std::int64_t y, std::int64_t x0, std::int64_t x1,
                                                  std::int64_t x2, std::int64_t x3,
                                                  std::uint32_t edge, std::uint32_t middle) {
    const ClipBands::Band* band = clip_.BandAt(y);
    if (band == nullptr) {
        return;
    }
    std::uint32_t* row = target_.pixels + y * target_.stride;
    for (std::size_t i = 0; i < band->count; ++i) {
        const std::int64_t left = std::max<std::int64_t>(x0, band->columns[i].left);
        const std::int64_t right = std::min<std::int64_t>(x3, band->columns[i].right);
        if (left >= right) {
            continue;
        }
        const std::int64_t innerLeft = std::clamp(x1, left, right);
        const std::int64_t innerRight = std::clamp(x2, innerLeft, right);
        Store(y, row + left, row + innerLeft, edge);
        if constexpr (kind == Middle::Long) {
            StoreLong(y, row + innerLeft, row + innerRight, middle);
        } else {
            Store(y, row + innerLeft, row + innerRight, middle);
        }
        Store(y, row + innerRight, row + right, edge);
        damage_.Add(left, y, right, y + 1);
    }
}
