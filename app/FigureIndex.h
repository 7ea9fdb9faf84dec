// Where the figures of a list reach, filed so that a paint of a part finds the figures that reach
// into it without asking every figure for its box.
//
// Client space is cut into square tiles from the origin; a figure of a modest box is filed under
// the tile that holds its box's top-left corner (a corner a little left of or above the origin
// under the first column or row), with its box packed into the entry beside its position in the
// list. Each tile keeps its boxes on shelves by size, each with the union of its boxes, so that a
// query passes over a shelf that cannot reach it: a thin strip, the edge a resize exposes, meets
// the small boxes of only the tiles beside it, and the large ones of a few more. Boxes too large,
// or too far out, for the tiles go on one list that every query reads. Boxes are client pixels
// anywhere in the 32-bit range.
#pragma once

#include "BlockList.h"
#include "TRect.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class FigureIndex {
public:
    FigureIndex() = default;
    FigureIndex(const FigureIndex&) = delete;
    FigureIndex& operator=(const FigureIndex&) = delete;
    FigureIndex(FigureIndex&& other) noexcept { swap(other); }
    FigureIndex& operator=(FigureIndex&& other) noexcept {
        FigureIndex taken(std::move(other));
        swap(taken);
        return *this;
    }
    ~FigureIndex() = default;

    // Files the figure at position, which comes after every position filed, with its box; an
    // empty box is not filed. A failed allocation throws and leaves the index as it was.
    void Add(std::uint32_t position, const TRect& box);
    // Takes out the figure filed last, at position with box, as Add filed it.
    void RemoveLast(std::uint32_t position, const TRect& box) noexcept;

    void clear() noexcept;
    void swap(FigureIndex& other) noexcept;

    // A figure found, with the box it was filed with.
    struct Hit {
        std::uint32_t position;
        TRect box;
    };
    // The figures whose boxes share a pixel with any of parts, by position ascending and each
    // once; count is the number of positions the list holds. The answer lives in the index
    // until its next query or clear(). Throws std::bad_alloc when there is no room for it.
    [[nodiscard]] std::span<const Hit> Reaching(std::span<const TRect> parts,
                                                std::size_t count) const;

    // A tile's side, and the largest width and height of a box filed in tiles.
    static constexpr int kTile = 32;
    static constexpr int kLargestTiled = 255;

    // Whether box shares a pixel with rect.
    static bool Meets(const TRect& box, const TRect& rect) {
        return box.Left < rect.Right && rect.Left < box.Right && box.Top < rect.Bottom &&
               rect.Top < box.Bottom;
    }

private:
    // A tiled figure: its position, and its box as four bytes: left and top from kBefore before
    // the tile's corner, width and height.
    struct Entry {
        std::uint32_t position;
        std::uint32_t box;
    };
    struct LargeEntry {
        std::uint32_t position;
        TRect box;
    };
    struct Shelf {
        BlockList<Entry, 256> entries;
        // The union of the boxes filed here, empty when none is.
        TRect reach;
    };
    struct Tile {
        // Boxes whose larger side is at most a tile's, at most two tiles', and longer.
        std::array<Shelf, 3> shelves;
    };
    // Where a box is filed: the tile's column, row and shelf, or none for the large list.
    struct Place {
        bool tiled;
        int column;
        int row;
        std::size_t shelf;
        std::uint32_t packed;
    };
    // The last answer and its working, kept so that the next query, a live resize's next
    // paint, finds its memory already mapped; one query at a time.
    struct Answer {
        std::vector<Hit> found;
        std::vector<std::uint64_t> marks;
        std::vector<std::uint32_t> before;
        std::vector<Hit> ordered;
    };
    // Many hits of found, each once, into ordered by position; count is the list's length.
    static void PutInOrder(Answer& answer, std::size_t count);

    static Place PlaceOf(const TRect& box);
    // Grows the grid to hold the tile at column and row.
    void MakeRoomFor(int column, int row);
    void Gather(const TRect& part, std::vector<Hit>& found) const;
    static void GatherShelf(const Shelf& shelf, int column, int row, const TRect& part,
                            std::vector<Hit>& found);

    std::vector<Tile> tiles_;
    int columns_ = 0;
    int rows_ = 0;
    BlockList<LargeEntry, 256> large_;
    mutable Answer answer_;
};
