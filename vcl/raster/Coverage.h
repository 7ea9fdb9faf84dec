// The pixels of a clip that a paint drawn last call first has already given their final colour.
//
// Drawn in order, a pixel takes the colour of the last call that reaches it. Drawn from the last
// call back, the first call to reach a pixel gives that colour and every earlier one must leave
// it alone. A dense drawing reaches each pixel of a small part many times over, so most earlier
// calls then find their pixels taken and are passed over without being drawn.
#pragma once

#include "ClipBands.h"
#include "PixelBuffer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

class Coverage {
public:
    // Every pixel of clip, on target, free to be drawn. Throws std::bad_alloc when the record
    // cannot be had. Only the clip's pixels are recorded: nothing outside it is ever drawn.
    void Begin(const PixelBuffer& target, const ClipBands& clip) {
        const auto rows = static_cast<std::size_t>(std::max(target.height, 0));
        const std::size_t size = static_cast<std::size_t>(target.stride) * rows;
        if (taken_.size() < size) {
            taken_.resize(size);
        }
        if (rowFree_.size() < rows) {
            rowFree_.resize(rows);
        }
        const std::size_t blocks = (rows >> kBlockShift) + 1;
        if (blockFree_.size() < blocks) {
            blockFree_.resize(blocks);
        }
        stride_ = target.stride;
        free_ = 0;
        pieceCount_ = 0;
        clip.ForEachPiece([&](const DeviceRect& piece) {
            freeRows_[pieceCount_] = {piece.top, piece.bottom};
            pieces_[pieceCount_++] = piece;
        });
        for (const DeviceRect& piece : Pieces()) {
            std::fill(rowFree_.begin() + piece.top, rowFree_.begin() + piece.bottom, 0);
            std::fill(blockFree_.begin() + (piece.top >> kBlockShift),
                      blockFree_.begin() + ((piece.bottom - 1) >> kBlockShift) + 1, 0);
        }
        for (const DeviceRect& piece : Pieces()) {
            const int width = piece.right - piece.left;
            for (int y = piece.top; y < piece.bottom; ++y) {
                std::memset(Row(y) + piece.left, 0, static_cast<std::size_t>(width));
                rowFree_[static_cast<std::size_t>(y)] += width;
                blockFree_[static_cast<std::size_t>(y >> kBlockShift)] += width;
            }
            free_ += std::int64_t{width} * (piece.bottom - piece.top);
        }
    }

    // Takes the pixel at offset from the target's first, on row y, if it is still free.
    [[nodiscard]] bool Take(std::ptrdiff_t offset, std::int64_t y) {
        std::uint8_t& taken = taken_[static_cast<std::size_t>(offset)];
        if (taken != 0) {
            return false;
        }
        taken = 1;
        --rowFree_[static_cast<std::size_t>(y)];
        --blockFree_[static_cast<std::size_t>(y >> kBlockShift)];
        --free_;
        return true;
    }

    // Whether every pixel of the clip within columns left..right-1 and rows top..bottom-1 has
    // been taken, so that a call inside those bounds can change nothing.
    [[nodiscard]] bool Holds(std::int64_t left, std::int64_t top, std::int64_t right,
                             std::int64_t bottom) {
        if (Full()) {
            return true;
        }
        for (std::size_t i = 0; i < pieceCount_; ++i) {
            const DeviceRect& piece = pieces_[i];
            const std::int64_t x0 = std::max<std::int64_t>(left, piece.left);
            const std::int64_t x1 = std::min<std::int64_t>(right, piece.right);
            if (x0 >= x1 || bottom <= piece.top || top >= piece.bottom) {
                continue;
            }
            // Only the rows between the piece's first and last with a free pixel can hold one.
            const Rows& rows = FreeRows(i);
            const std::int64_t y0 = std::max<std::int64_t>(top, rows.top);
            const std::int64_t y1 = std::min<std::int64_t>(bottom, rows.bottom);
            // Most rows a call reaches are whole long before it is drawn, and so are most
            // blocks of rows.
            for (std::int64_t y = y0; y < y1;) {
                const std::int64_t blockEnd = std::min(y1, ((y >> kBlockShift) + 1) << kBlockShift);
                if (blockFree_[static_cast<std::size_t>(y >> kBlockShift)] == 0) {
                    y = blockEnd;
                    continue;
                }
                for (; y < blockEnd; ++y) {
                    if (rowFree_[static_cast<std::size_t>(y)] != 0 &&
                        !AllTaken(Row(y) + x0, Row(y) + x1)) {
                        return false;
                    }
                }
            }
        }
        return true;
    }

    // Once every pixel is taken no earlier call can change any.
    [[nodiscard]] bool Full() const { return free_ <= 0; }

private:
    // Pixels are counted by row and by block of 1 << kBlockShift rows.
    static constexpr int kBlockShift = 4;

    [[nodiscard]] std::uint8_t* Row(std::int64_t y) { return taken_.data() + y * stride_; }

    // Rows top..bottom-1 of a piece, beyond which all its rows are taken.
    struct Rows {
        int top;
        int bottom;
    };
    // The rows of piece i that may still hold a free pixel, narrowed as rows fill up.
    const Rows& FreeRows(std::size_t i) {
        Rows& rows = freeRows_[i];
        while (rows.top < rows.bottom && rowFree_[static_cast<std::size_t>(rows.top)] == 0) {
            ++rows.top;
        }
        while (rows.top < rows.bottom && rowFree_[static_cast<std::size_t>(rows.bottom - 1)] == 0) {
            --rows.bottom;
        }
        return rows;
    }

    // Eight bytes at a time, the last eight overlapping the ones before: a taken byte is 1.
    static bool AllTaken(const std::uint8_t* begin, const std::uint8_t* end) {
        constexpr std::uint64_t kAllOnes = 0x0101010101010101U;
        const auto word = [](const std::uint8_t* at) {
            std::uint64_t bytes = 0;
            std::memcpy(&bytes, at, sizeof bytes);
            return bytes;
        };
        if (end - begin < 8) {
            return std::all_of(begin, end, [](std::uint8_t b) { return b != 0; });
        }
        for (; end - begin > 8; begin += 8) {
            if (word(begin) != kAllOnes) {
                return false;
            }
        }
        return word(end - 8) == kAllOnes;
    }

    std::vector<std::uint8_t> taken_;
    std::vector<std::int32_t> rowFree_;
    std::vector<std::int32_t> blockFree_;
    // The clip's pieces, as ClipBands::ForEachPiece gives them.
    static constexpr std::size_t kMaxPieces = ClipBands::kMaxBands * ClipBands::kMaxRects;
    [[nodiscard]] std::span<const DeviceRect> Pieces() const {
        return {pieces_.data(), pieceCount_};
    }
    std::array<DeviceRect, kMaxPieces> pieces_{};
    std::size_t pieceCount_ = 0;
    std::array<Rows, kMaxPieces> freeRows_{};
    std::ptrdiff_t stride_ = 0;
    std::int64_t free_ = 0;
};
