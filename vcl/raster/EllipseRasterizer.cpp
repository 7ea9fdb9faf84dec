// Ellipses as spans: one interval per row, split into outline and fill by the rows a pen away.
// Small boxes, the figures' circles among them, take their rows from a table kept per size and
// pen, so that drawing one costs little more than writing its pixels.
#include "EllipseRasterizer.h"

#include "CoordinateLimit.h"
#include "WideArithmetic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

using raster::Multiply;
using raster::UInt128;

// The ellipse's pixels on one row: columns left..right-1, none when right <= left.
struct RowSpan {
    std::int64_t left;
    std::int64_t right;
};

constexpr RowSpan kEmptyRow{0, 0};

// The normalised box: columns x0..x0+width-1 and rows y0..y0+height-1, both sides positive.
struct Box {
    std::int64_t x0;
    std::int64_t y0;
    std::int64_t width;
    std::int64_t height;
};

// Row j of the box holds the pixels whose doubled horizontal offset u from the centre, of the
// same parity as width - 1, satisfies u² <= W²·B / H² with B = (2j + 1)(2H - 2j - 1), the
// inside test with the row's vertical term moved across. Given the largest m with
// m²H² <= W²B, the row keeps the largest such u <= m.
RowSpan SpanOfHalfWidth(const Box& box, std::int64_t m) {
    m -= (m ^ (box.width - 1)) & 1;
    if (m < 0) {
        return kEmptyRow;
    }
    const std::int64_t left = box.x0 + (box.width - 1 - m) / 2;
    return {left, left + m + 1};
}

// Boxes with sides up to this keep every product of the row test below 2^61.
constexpr std::int64_t kSmallSide = std::int64_t{1} << 15;

// The row intervals of a box no side of which exceeds kSmallSide, in 64-bit arithmetic.
class SmallBoxRows {
public:
    explicit SmallBoxRows(const Box& box)
        : box_(box), widthSquared_(Square(box.width)), heightSquared_(Square(box.height)),
          ratio_(static_cast<double>(box.width) / static_cast<double>(box.height)) {}

    [[nodiscard]] RowSpan At(std::int64_t y) const {
        const std::int64_t j = y - box_.y0;
        if (j < 0 || j >= box_.height) {
            return kEmptyRow;
        }
        const std::int64_t b = (2 * j + 1) * (2 * box_.height - 2 * j - 1);
        const std::uint64_t limit = widthSquared_ * static_cast<std::uint64_t>(b);
        const auto fits = [&](std::int64_t v) {
            const auto u = static_cast<std::uint64_t>(v);
            return u * u * heightSquared_ <= limit;
        };
        // The double estimate is off by at most one near an integer; the exact tests settle it.
        std::int64_t m = std::min(
            static_cast<std::int64_t>(std::sqrt(static_cast<double>(b)) * ratio_), box_.width);
        while (m > 0 && !fits(m)) {
            --m;
        }
        while (fits(m + 1)) {
            ++m;
        }
        return SpanOfHalfWidth(box_, m);
    }

private:
    static std::uint64_t Square(std::int64_t v) {
        return static_cast<std::uint64_t>(v) * static_cast<std::uint64_t>(v);
    }

    Box box_;
    std::uint64_t widthSquared_;
    std::uint64_t heightSquared_;
    double ratio_;
};

// The row intervals of any box within the coordinate limit: sides up to 2^61 make both sides
// of m²H² <= W²B reach 2^244, so they are compared as 256-bit products.
class WideBoxRows {
public:
    explicit WideBoxRows(const Box& box)
        : box_(box), widthSquared_(Square(box.width)), width_(static_cast<long double>(box.width)),
          height_(static_cast<long double>(box.height)) {}

    [[nodiscard]] RowSpan At(std::int64_t y) const {
        const std::int64_t j = y - box_.y0;
        if (j < 0 || j >= box_.height) {
            return kEmptyRow;
        }
        const UInt128 b =
            static_cast<UInt128>(2 * j + 1) * static_cast<UInt128>(2 * box_.height - 2 * j - 1);
        const raster::UInt256 limit = Multiply(widthSquared_, b);
        const auto fits = [&](std::uint64_t m) {
            const UInt128 scaled = static_cast<UInt128>(m) * static_cast<UInt128>(box_.height);
            return Multiply(scaled, scaled) <= limit;
        };
        // The 64-bit mantissa of long double puts the estimate within one of the answer; the
        // exact tests below would still find it from a coarser one, only more slowly.
        const long double estimate = width_ * std::sqrt(static_cast<long double>(b)) / height_;
        const auto top = static_cast<std::uint64_t>(box_.width);
        auto m = std::min(static_cast<std::uint64_t>(std::max(estimate, 0.0L)), top);
        while (m > 0 && !fits(m)) {
            --m;
        }
        while (m < top && fits(m + 1)) {
            ++m;
        }
        return SpanOfHalfWidth(box_, static_cast<std::int64_t>(m));
    }

private:
    static UInt128 Square(std::int64_t v) {
        return static_cast<UInt128>(v) * static_cast<UInt128>(v);
    }

    Box box_;
    UInt128 widthSquared_;
    long double width_;
    long double height_;
};

// A pixel of the row is outline when it lies within pen of the row's own ends, or outside the
// rows pen above or below; by convexity those two rows bound every row in between. The row is
// columns x0..x3-1 with fill x1..x2-1: x1 = x2 = x3 when it is all outline.
struct FramedRow {
    std::int64_t x0;
    std::int64_t x1;
    std::int64_t x2;
    std::int64_t x3;
};

FramedRow Frame(RowSpan row, RowSpan above, RowSpan below, std::int64_t pen) {
    const std::int64_t fillLeft = std::max({row.left + pen, above.left, below.left});
    const std::int64_t fillRight = std::min({row.right - pen, above.right, below.right});
    if (fillLeft < fillRight) {
        return {row.left, fillLeft, fillRight, row.right};
    }
    return {row.left, row.right, row.right, row.right};
}

template <Middle kind, class Blitter>
void EmitRow(std::int64_t y, RowSpan row, RowSpan above, RowSpan below, std::int64_t pen,
             const EllipseStyle& style, Blitter& blitter) {
    if (row.left >= row.right) {
        return;
    }
    const FramedRow framed = Frame(row, above, below, pen);
    blitter.template FillFramed<kind>(y, framed.x0, framed.x1, framed.x2, framed.x3, style.pen,
                                      style.brush);
}

// Boxes wider than this may have rows whose fill is long enough for the wide fill.
constexpr std::int64_t kLongBox = 256;

// Pens up to this keep the rows y - pen..y + pen in a fixed ring, so each row is worked out
// once; the ring's size is a power of two so that a mask finds a row's slot.
constexpr std::size_t kRingSize = 64;
constexpr std::int64_t kRingPen = (static_cast<std::int64_t>(kRingSize) - 1) / 2;

// Draws the visible rows top..bottom-1 of the ellipse in box, whose intervals rows gives.
template <Middle kind, class Rows, class Blitter>
void DrawRows(const Box& box, const Rows& rows, std::int64_t top, std::int64_t bottom,
              std::int64_t pen, const EllipseStyle& style, Blitter& blitter) {
    if (pen > kRingPen) {
        for (std::int64_t y = top; y < bottom; ++y) {
            EmitRow<kind>(y, rows.At(y), rows.At(y - pen), rows.At(y + pen), pen, style, blitter);
        }
        return;
    }
    std::array<RowSpan, kRingSize> ring;
    const std::int64_t first = top - pen;
    const auto slot = [&](std::int64_t y) -> RowSpan& {
        return ring[static_cast<std::size_t>(y - first) & (kRingSize - 1)];
    };
    // Rows mirrored about the box's middle have the same interval, so a row whose mirror is
    // still in the ring copies it, which halves the work for a box that fits the surface.
    const std::int64_t mirrorSum = 2 * box.y0 + box.height - 1;
    const auto rowAt = [&](std::int64_t y) {
        const std::int64_t mirror = mirrorSum - y;
        if (mirror < y && mirror >= first && y - mirror < static_cast<std::int64_t>(kRingSize)) {
            return slot(mirror);
        }
        return rows.At(y);
    };
    for (std::int64_t y = first; y < top + pen; ++y) {
        slot(y) = rowAt(y);
    }
    for (std::int64_t y = top; y < bottom; ++y) {
        slot(y + pen) = rowAt(y + pen);
        EmitRow<kind>(y, slot(y), slot(y - pen), slot(y + pen), pen, style, blitter);
    }
}

// Boxes up to this on each side draw from a row table; its offsets fit a byte.
constexpr std::int64_t kTableSide = 255;

// The framed rows of the ellipse in a box at the origin, and the bounding box of its pixels.
struct RowTable {
    struct Row {
        std::uint8_t x0;
        std::uint8_t x1;
        std::uint8_t x2;
        std::uint8_t x3;
    };
    std::int64_t width = 0; // 0 while the table holds no box
    std::int64_t height = 0;
    std::int64_t pen = 0;
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
    std::array<Row, kTableSide> rows{};
};

void Tabulate(RowTable& table, std::int64_t width, std::int64_t height, std::int64_t pen) {
    table = {width, height, pen, width, height, 0, 0, {}};
    const SmallBoxRows rows(Box{0, 0, width, height});
    const auto byte = [](std::int64_t v) { return static_cast<std::uint8_t>(v); };
    for (std::int64_t j = 0; j < height; ++j) {
        const RowSpan row = rows.At(j);
        if (row.left >= row.right) {
            continue; // the table's rows start empty
        }
        const FramedRow f = Frame(row, rows.At(j - pen), rows.At(j + pen), pen);
        table.rows[static_cast<std::size_t>(j)] = {byte(f.x0), byte(f.x1), byte(f.x2), byte(f.x3)};
        table.left = std::min(table.left, f.x0);
        table.right = std::max(table.right, f.x3);
        table.top = std::min(table.top, j);
        table.bottom = j + 1;
    }
}

// The table for a box of the given sides and pen. A few are kept per thread, since a repaint
// draws the same few sizes over and over. They are made when a thread first draws a small
// ellipse, so that threads that never draw, and a start that draws nothing, carry none.
const RowTable& TableFor(std::int64_t width, std::int64_t height, std::int64_t pen) {
    constexpr std::size_t kKept = 4;
    thread_local std::unique_ptr<std::array<RowTable, kKept>> tables;
    if (tables == nullptr) {
        tables = std::make_unique<std::array<RowTable, kKept>>();
    }
    RowTable& table =
        (*tables)[static_cast<std::size_t>(width * 3 + height * 5 + pen) & (kKept - 1)];
    if (table.width != width || table.height != height || table.pen != pen) {
        Tabulate(table, width, height, pen);
    }
    return table;
}

// A table's rows at the box's place: when the clip holds all of them, written without a test
// and recorded once; otherwise only the rows inside the clip, each cut to it.
template <class Blitter>
void DrawTable(const Box& box, const RowTable& table, const EllipseStyle& style, Blitter& blitter) {
    if (table.top >= table.bottom) {
        return;
    }
    const std::int64_t left = box.x0 + table.left;
    const std::int64_t top = box.y0 + table.top;
    const std::int64_t right = box.x0 + table.right;
    const std::int64_t bottom = box.y0 + table.bottom;
    const auto rowAt = [&](std::int64_t y) -> const RowTable::Row& {
        return table.rows[static_cast<std::size_t>(y - box.y0)];
    };
    if (blitter.Clip().Holds(left, top, right, bottom)) {
        for (std::int64_t y = top; y < bottom; ++y) {
            const RowTable::Row& r = rowAt(y);
            blitter.FillFramedInside(y, box.x0 + r.x0, box.x0 + r.x1, box.x0 + r.x2, box.x0 + r.x3,
                                     style.pen, style.brush);
        }
        blitter.RecordInside(left, top, right, bottom);
        return;
    }
    // Band by band and range by range, each row is cut to the range here, before the blitter.
    for (const ClipBands::Band& band : blitter.Clip().Bands()) {
        const std::int64_t from = std::max<std::int64_t>(top, band.top);
        const std::int64_t to = std::min<std::int64_t>(bottom, band.bottom);
        for (std::size_t c = 0; c < band.count && from < to; ++c) {
            const std::int64_t low = band.columns[c].left;
            const std::int64_t high = band.columns[c].right;
            if (right <= low || left >= high) {
                continue;
            }
            for (std::int64_t y = from; y < to; ++y) {
                const RowTable::Row& r = rowAt(y);
                const std::int64_t x0 = std::max(box.x0 + r.x0, low);
                const std::int64_t x3 = std::min(box.x0 + r.x3, high);
                if (x0 >= x3) {
                    continue;
                }
                const std::int64_t x1 = std::clamp<std::int64_t>(box.x0 + r.x1, x0, x3);
                const std::int64_t x2 = std::clamp<std::int64_t>(box.x0 + r.x2, x1, x3);
                blitter.FillFramedInside(y, x0, x1, x2, x3, style.pen, style.brush);
                blitter.RecordInside(x0, y, x3, y + 1);
            }
        }
    }
}

template <Middle kind, class Rows, class Blitter>
void DrawClippedRows(const Box& box, const Rows& rows, std::int64_t pen, const EllipseStyle& style,
                     Blitter& blitter) {
    blitter.Clip().ForEachRowRun(box.y0, box.y0 + box.height,
                                 [&](std::int64_t top, std::int64_t bottom) {
                                     DrawRows<kind>(box, rows, top, bottom, pen, style, blitter);
                                 });
}

template <class Blitter>
void Rasterize(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
               const EllipseStyle& style, Blitter& blitter) {
    x1 = raster::ClampCoordinate(x1);
    y1 = raster::ClampCoordinate(y1);
    x2 = raster::ClampCoordinate(x2);
    y2 = raster::ClampCoordinate(y2);
    const Box box{std::min(x1, x2), std::min(y1, y2), x1 < x2 ? x2 - x1 : x1 - x2,
                  y1 < y2 ? y2 - y1 : y1 - y2};
    if (box.width == 0 || box.height == 0) {
        return;
    }
    // A box wholly outside the clip is turned away before any row is worked out.
    const DeviceRect& clip = blitter.Bounds();
    if (box.x0 >= clip.right || box.x0 + box.width <= clip.left || box.y0 >= clip.bottom ||
        box.y0 + box.height <= clip.top) {
        return;
    }
    const std::int64_t pen = std::max(style.penWidth, 1);
    if (box.width <= kTableSide && box.height <= kTableSide) {
        DrawTable(box, TableFor(box.width, box.height, pen), style, blitter);
    } else if (box.width > kSmallSide || box.height > kSmallSide) {
        DrawClippedRows<Middle::Long>(box, WideBoxRows(box), pen, style, blitter);
    } else if (box.width > kLongBox) {
        DrawClippedRows<Middle::Long>(box, SmallBoxRows(box), pen, style, blitter);
    } else {
        DrawClippedRows<Middle::Short>(box, SmallBoxRows(box), pen, style, blitter);
    }
}

} // namespace

void RasterizeEllipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                      const EllipseStyle& style, SpanBlitter& blitter) {
    Rasterize(x1, y1, x2, y2, style, blitter);
}

void RasterizeEllipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                      const EllipseStyle& style, TakingSpanBlitter& blitter) {
    Rasterize(x1, y1, x2, y2, style, blitter);
}
