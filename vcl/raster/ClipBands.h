// The part of a surface that drawing may change, as bands of rows that share their columns: the
// whole surface, or the union of a few rectangles on it (the strips a resize exposes).
#pragma once

#include "PixelBuffer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

// Columns left..right-1.
struct ColumnRange {
    int left = 0;
    int right = 0;
};

class ClipBands {
public:
    static constexpr std::size_t kMaxRects = 2;
    // Each rectangle's top and bottom cut the rows at most twice.
    static constexpr std::size_t kMaxBands = 2 * kMaxRects - 1;

    // Rows top..bottom-1, each of which may be changed in the same columns.
    struct Band {
        int top = 0;
        int bottom = 0;
        std::size_t count = 0;
        std::array<ColumnRange, kMaxRects> columns{};
    };

    // Nothing may be changed.
    ClipBands() = default;

    // The whole of a surface width by height; none when a side is not positive.
    ClipBands(int width, int height) {
        if (width > 0 && height > 0) {
            bands_[0] = {0, height, 1, {ColumnRange{0, width}}};
            count_ = 1;
            bounds_ = {0, 0, width, height};
        }
    }

    // The union of rects (at most kMaxRects; more are ignored) within a surface width by
    // height. Ranges that touch within a band join, and so do bands with the same columns.
    ClipBands(int width, int height, std::span<const DeviceRect> rects);

    [[nodiscard]] std::span<const Band> Bands() const { return {bands_.data(), count_}; }
    // The bounding box of every pixel that may be changed; empty when none may.
    [[nodiscard]] const DeviceRect& Bounds() const { return bounds_; }

    // The band holding row y, or nullptr when the clip has none of its pixels.
    [[nodiscard]] const Band* BandAt(std::int64_t y) const {
        for (std::size_t i = 0; i < count_; ++i) {
            if (y < bands_[i].bottom) {
                return y >= bands_[i].top ? &bands_[i] : nullptr;
            }
        }
        return nullptr;
    }

    // Calls draw(from, to) for each run of rows from..to-1 within top..bottom-1 that the clip
    // has pixels on: the rows a scanner needs to visit, each once.
    template <class Draw>
    void ForEachRowRun(std::int64_t top, std::int64_t bottom, Draw&& draw) const {
        for (std::size_t i = 0; i < count_;) {
            const std::int64_t from = bands_[i].top;
            std::int64_t to = bands_[i].bottom;
            for (++i; i < count_ && bands_[i].top == to; ++i) {
                to = bands_[i].bottom;
            }
            const std::int64_t low = std::max(top, from);
            const std::int64_t high = std::min(bottom, to);
            if (low < high) {
                draw(low, high);
            }
        }
    }

    // Calls draw(piece) for each rectangle of one band's rows and one of its ranges of columns:
    // pieces that do not overlap and together make up the clip.
    template <class Draw> void ForEachPiece(Draw&& draw) const {
        for (std::size_t i = 0; i < count_; ++i) {
            const Band& band = bands_[i];
            for (std::size_t c = 0; c < band.count; ++c) {
                draw(
                    DeviceRect{band.columns[c].left, band.top, band.columns[c].right, band.bottom});
            }
        }
    }

    // Whether every pixel of columns left..right-1 and rows top..bottom-1, a non-empty box,
    // may be changed.
    [[nodiscard]] bool Holds(std::int64_t left, std::int64_t top, std::int64_t right,
                             std::int64_t bottom) const {
        std::int64_t covered = top;
        for (std::size_t i = 0; i < count_ && covered < bottom; ++i) {
            const Band& band = bands_[i];
            if (band.bottom <= covered) {
                continue;
            }
            if (band.top > covered) {
                return false;
            }
            const bool inside = std::any_of(
                band.columns.begin(), band.columns.begin() + band.count,
                [&](const ColumnRange& c) { return c.left <= left && right <= c.right; });
            if (!inside) {
                return false;
            }
            covered = band.bottom;
        }
        return covered >= bottom;
    }

private:
    std::array<Band, kMaxBands> bands_{};
    std::size_t count_ = 0;
    DeviceRect bounds_{};
};

inline ClipBands::ClipBands(int width, int height, std::span<const DeviceRect> rects) {
    std::array<DeviceRect, kMaxRects> kept{};
    std::size_t keptCount = 0;
    for (const DeviceRect& rect : rects.first(std::min(rects.size(), kMaxRects))) {
        const DeviceRect on{std::max(rect.left, 0), std::max(rect.top, 0),
                            std::min(rect.right, width), std::min(rect.bottom, height)};
        if (!on.IsEmpty()) {
            kept[keptCount++] = on;
        }
    }
    // The rows are cut where a rectangle starts or ends; between two cuts each rectangle
    // covers all of the rows or none.
    std::array<int, 2 * kMaxRects> cuts{};
    std::size_t cutCount = 0;
    for (std::size_t i = 0; i < keptCount; ++i) {
        cuts[cutCount++] = kept[i].top;
        cuts[cutCount++] = kept[i].bottom;
    }
    std::sort(cuts.begin(), cuts.begin() + cutCount);
    for (std::size_t c = 0; c + 1 < cutCount; ++c) {
        if (cuts[c] == cuts[c + 1]) {
            continue;
        }
        Band band{cuts[c], cuts[c + 1], 0, {}};
        for (std::size_t i = 0; i < keptCount; ++i) {
            if (kept[i].top <= band.top && band.bottom <= kept[i].bottom) {
                band.columns[band.count++] = {kept[i].left, kept[i].right};
            }
        }
        if (band.count == 0) {
            continue;
        }
        // Left to right, by insertion: there are at most kMaxRects.
        for (std::size_t i = 1; i < band.count; ++i) {
            for (std::size_t j = i; j > 0 && band.columns[j].left < band.columns[j - 1].left; --j) {
                std::swap(band.columns[j], band.columns[j - 1]);
            }
        }
        std::size_t joined = 0;
        for (std::size_t i = 0; i < band.count; ++i) {
            const ColumnRange range = band.columns[i];
            if (joined > 0 && range.left <= band.columns[joined - 1].right) {
                band.columns[joined - 1].right =
                    std::max(band.columns[joined - 1].right, range.right);
            } else {
                band.columns[joined++] = range;
            }
        }
        band.count = joined;
        if (count_ > 0) {
            Band& last = bands_[count_ - 1];
            const bool sameColumns =
                last.count == band.count &&
                std::equal(last.columns.begin(), last.columns.begin() + last.count,
                           band.columns.begin(), [](const ColumnRange& a, const ColumnRange& b) {
                               return a.left == b.left && a.right == b.right;
                           });
            if (last.bottom == band.top && sameColumns) {
                last.bottom = band.bottom;
                continue;
            }
        }
        bands_[count_++] = band;
    }
    for (std::size_t i = 0; i < count_; ++i) {
        const Band& band = bands_[i];
        const DeviceRect box{band.columns[0].left, band.top, band.columns[band.count - 1].right,
                             band.bottom};
        bounds_ = i == 0 ? box
                         : DeviceRect{std::min(bounds_.left, box.left), bounds_.top,
                                      std::max(bounds_.right, box.right), box.bottom};
    }
}
