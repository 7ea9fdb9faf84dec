// Filing boxes by tile, and gathering what reaches a part.
#include "FigureIndex.h"

#include <algorithm>
#include <utility>

namespace {

// How far before the first column or row a tiled box may start.
constexpr std::int64_t kBefore = 128;
// Tiles per side at most: boxes whose corner lies beyond go on the large list.
constexpr std::int64_t kGridTiles = 256;
constexpr std::int64_t kGridEnd = kGridTiles * FigureIndex::kTile;

std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

int TileOf(std::int64_t coordinate, int tiles) {
    return static_cast<int>(std::clamp<std::int64_t>(FloorDivide(coordinate, FigureIndex::kTile), 0,
                                                     std::int64_t{tiles} - 1));
}

TRect Union(const TRect& a, const TRect& b) {
    if (a.Left >= a.Right || a.Top >= a.Bottom) {
        return b;
    }
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

// The set bits of a word, counted in registers: the build assumes no instruction for it, and
// the library's count is a call, which once took a tenth of a resize step's query.
constexpr int CountBits(std::uint64_t word) {
    word -= (word >> 1U) & 0x5555555555555555U;
    word = (word & 0x3333333333333333U) + ((word >> 2U) & 0x3333333333333333U);
    word = (word + (word >> 4U)) & 0x0F0F0F0F0F0F0F0FU;
    return static_cast<int>((word * 0x0101010101010101U) >> 56U);
}
static_assert(CountBits(0) == 0 && CountBits(~std::uint64_t{0}) == 64 &&
              CountBits(0x8000000000000001U) == 2 && CountBits(0xF0F0U) == 8);

} // namespace

FigureIndex::Place FigureIndex::PlaceOf(const TRect& box) {
    const std::int64_t left = box.Left;
    const std::int64_t top = box.Top;
    const std::int64_t width = std::int64_t{box.Right} - left;
    const std::int64_t height = std::int64_t{box.Bottom} - top;
    if (width > kLargestTiled || height > kLargestTiled || left < -kBefore || top < -kBefore ||
        left >= kGridEnd || top >= kGridEnd) {
        return {false, 0, 0, 0, 0};
    }
    const int column = left < 0 ? 0 : static_cast<int>(left / kTile);
    const int row = top < 0 ? 0 : static_cast<int>(top / kTile);
    const auto fromLeft = static_cast<std::uint32_t>(left - std::int64_t{column} * kTile + kBefore);
    const auto fromTop = static_cast<std::uint32_t>(top - std::int64_t{row} * kTile + kBefore);
    const std::int64_t side = std::max(width, height);
    const std::size_t shelf = side <= kTile ? 0 : side <= 2 * std::int64_t{kTile} ? 1 : 2;
    return {true, column, row, shelf,
            fromLeft | fromTop << 8U | static_cast<std::uint32_t>(width) << 16U |
                static_cast<std::uint32_t>(height) << 24U};
}

void FigureIndex::MakeRoomFor(int column, int row) {
    if (column < columns_ && row < rows_) {
        return;
    }
    // Doubling, so that a drawing spreading out moves its tiles a few times only.
    const auto grown = [](int have, int need) {
        return static_cast<int>(std::min<std::int64_t>(
            std::max<std::int64_t>(need + 1, 2 * std::int64_t{have}), kGridTiles));
    };
    const int columns = column < columns_ ? columns_ : grown(columns_, column);
    const int rows = row < rows_ ? rows_ : grown(rows_, row);
    std::vector<Tile> tiles(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            tiles[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) +
                  static_cast<std::size_t>(c)] =
                std::move(tiles_[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) +
                                 static_cast<std::size_t>(c)]);
        }
    }
    tiles_.swap(tiles);
    columns_ = columns;
    rows_ = rows;
}

void FigureIndex::Add(std::uint32_t position, const TRect& box) {
    if (box.Left >= box.Right || box.Top >= box.Bottom) {
        return;
    }
    const Place place = PlaceOf(box);
    if (!place.tiled) {
        large_.push_back({position, box});
        return;
    }
    MakeRoomFor(place.column, place.row);
    Tile& tile = tiles_[static_cast<std::size_t>(place.row) * static_cast<std::size_t>(columns_) +
                        static_cast<std::size_t>(place.column)];
    Shelf& shelf = tile.shelves[place.shelf];
    shelf.entries.push_back({position, place.packed});
    shelf.reach = Union(shelf.reach, box);
}

void FigureIndex::RemoveLast(std::uint32_t /*position*/, const TRect& box) noexcept {
    if (box.Left >= box.Right || box.Top >= box.Bottom) {
        return;
    }
    const Place place = PlaceOf(box);
    if (!place.tiled) {
        static_cast<void>(large_.pop_back());
        return;
    }
    Tile& tile = tiles_[static_cast<std::size_t>(place.row) * static_cast<std::size_t>(columns_) +
                        static_cast<std::size_t>(place.column)];
    Shelf& shelf = tile.shelves[place.shelf];
    static_cast<void>(shelf.entries.pop_back());
    // The union is kept while the shelf holds any box: it still covers them all.
    if (shelf.entries.empty()) {
        shelf.reach = {};
    }
}

void FigureIndex::clear() noexcept {
    tiles_.clear();
    answer_ = {};
    columns_ = 0;
    rows_ = 0;
    large_.clear();
}

void FigureIndex::swap(FigureIndex& other) noexcept {
    tiles_.swap(other.tiles_);
    std::swap(columns_, other.columns_);
    std::swap(rows_, other.rows_);
    large_.swap(other.large_);
}

void FigureIndex::Gather(const TRect& part, std::vector<Hit>& found) const {
    if (part.Left >= part.Right || part.Top >= part.Bottom) {
        return;
    }
    for (const LargeEntry& entry : large_) {
        if (Meets(entry.box, part)) {
            found.push_back({entry.position, entry.box});
        }
    }
    if (tiles_.empty()) {
        return;
    }
    // A tiled box starts at most kLargestTiled before the part's far edge can be reached.
    const int firstColumn = TileOf(std::int64_t{part.Left} - kLargestTiled, columns_);
    const int lastColumn = TileOf(std::int64_t{part.Right} - 1, columns_);
    const int firstRow = TileOf(std::int64_t{part.Top} - kLargestTiled, rows_);
    const int lastRow = TileOf(std::int64_t{part.Bottom} - 1, rows_);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const Tile& tile =
                tiles_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                       static_cast<std::size_t>(column)];
            for (const Shelf& shelf : tile.shelves) {
                if (!shelf.entries.empty() && Meets(shelf.reach, part)) {
                    GatherShelf(shelf, column, row, part, found);
                }
            }
        }
    }
}

void FigureIndex::GatherShelf(const Shelf& shelf, int column, int row, const TRect& part,
                              std::vector<Hit>& found) {
    // The part as seen from kBefore before the tile's corner, where entries count from.
    const std::int64_t originX = std::int64_t{column} * kTile - kBefore;
    const std::int64_t originY = std::int64_t{row} * kTile - kBefore;
    const std::int64_t partLeft = part.Left - originX;
    const std::int64_t partRight = part.Right - originX;
    const std::int64_t partTop = part.Top - originY;
    const std::int64_t partBottom = part.Bottom - originY;
    for (const Entry& entry : shelf.entries) {
        const std::int64_t left = entry.box & 0xFFU;
        const std::int64_t top = (entry.box >> 8U) & 0xFFU;
        const std::int64_t right = left + ((entry.box >> 16U) & 0xFFU);
        const std::int64_t bottom = top + (entry.box >> 24U);
        if (left < partRight && partLeft < right && top < partBottom && partTop < bottom) {
            // Every tiled box lies within the grid, so its edges fit an int.
            found.push_back(
                {entry.position,
                 {static_cast<int>(originX + left), static_cast<int>(originY + top),
                  static_cast<int>(originX + right), static_cast<int>(originY + bottom)}});
        }
    }
}

// The hits, each once, by position, through a bit per position, a word per 64 figures: a hit's
// place is the number of bits set before its own.
void FigureIndex::PutInOrder(Answer& answer, std::size_t count) {
    const std::vector<Hit>& found = answer.found;
    std::vector<std::uint64_t>& marks = answer.marks;
    std::vector<std::uint32_t>& before = answer.before;
    std::vector<Hit>& ordered = answer.ordered;
    const std::size_t words = (count + 63) / 64;
    marks.assign(words, 0);
    for (const Hit& hit : found) {
        marks[hit.position / 64] |= std::uint64_t{1} << (hit.position % 64);
    }
    before.resize(words);
    std::uint32_t set = 0;
    for (std::size_t word = 0; word < words; ++word) {
        before[word] = set;
        set += static_cast<std::uint32_t>(CountBits(marks[word]));
    }
    ordered.resize(set);
    for (const Hit& hit : found) {
        const std::uint64_t lower = (std::uint64_t{1} << (hit.position % 64)) - 1;
        // A figure found through two parts lands on its one place twice.
        ordered[before[hit.position / 64] +
                static_cast<std::size_t>(CountBits(marks[hit.position / 64] & lower))] = hit;
    }
}

std::span<const FigureIndex::Hit> FigureIndex::Reaching(std::span<const TRect> parts,
                                                        std::size_t count) const {
    std::vector<Hit>& found = answer_.found;
    found.clear();
    for (const TRect& part : parts) {
        Gather(part, found);
    }
    // A few are sorted; many are counted into place.
    if (found.size() < count / 64) {
        std::sort(found.begin(), found.end(),
                  [](const Hit& a, const Hit& b) { return a.position < b.position; });
        found.erase(
            std::unique(found.begin(), found.end(),
                        [](const Hit& a, const Hit& b) { return a.position == b.position; }),
            found.end());
        return found;
    }
    PutInOrder(answer_, count);
    return answer_.ordered;
}
