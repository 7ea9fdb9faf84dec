// The bounding box of the pixels a blitter has written: the damage a drawing call reports.
#pragma once

#include "PixelBuffer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

class DamageBox {
public:
    // Grows the box by columns left..right-1 of rows top..bottom-1, all on the surface.
    void Add(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
        left_ = std::min(left_, left);
        top_ = std::min(top_, top);
        right_ = std::max(right_, right);
        bottom_ = std::max(bottom_, bottom);
    }
    // Grows the box by another, which may be empty.
    void Add(const DamageBox& other) { Add(other.left_, other.top_, other.right_, other.bottom_); }

    // The box in device pixels; the empty rectangle {0, 0, 0, 0} while nothing has been added.
    [[nodiscard]] DeviceRect Rect() const {
        if (right_ <= left_) {
            return {};
        }
        // Only pixels of the surface are ever added, so every side fits an int.
        return {static_cast<int>(left_), static_cast<int>(top_), static_cast<int>(right_),
                static_cast<int>(bottom_)};
    }

private:
    // The box is inverted while empty so that growing it needs no test. Its sides are 64-bit, a
    // type that stores to the 32-bit pixels cannot alias, so the compiler need not reload them
    // after every pixel written.
    static constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
    static constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();
    std::int64_t left_ = kHighest;
    std::int64_t top_ = kHighest;
    std::int64_t right_ = kLowest;
    std::int64_t bottom_ = kLowest;
};
