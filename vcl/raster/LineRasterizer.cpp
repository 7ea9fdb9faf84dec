// Lines as spans: the visible steps are found analytically, then walked with Bresenham's error
// term, or row by row for wide pens.
#include "LineRasterizer.h"

#include "CoordinateLimit.h"
#include "WideArithmetic.h"

#include <algorithm>
#include <cstdint>

namespace {

using raster::CeilDivide;
using raster::UInt128;

// One axis of the line: where it starts and which way it moves.
struct Axis {
    std::int64_t start;
    std::int64_t sign;
};

// The positions low..high-1 along an axis that a rectangle covers.
struct Extent {
    std::int64_t low;
    std::int64_t high;
};

// The step indices first..last, none when last < first.
struct StepRange {
    std::int64_t first;
    std::int64_t last;
};

// The offsets along an axis, measured from its start in the direction it moves, of the
// positions lowest..highest.
StepRange OffsetsBetween(const Axis& axis, std::int64_t lowest, std::int64_t highest) {
    if (axis.sign > 0) {
        return {lowest - axis.start, highest - axis.start};
    }
    return {axis.start - highest, axis.start - lowest};
}

// The offsets along an axis that put a pen square starting there within extent.
StepRange VisibleOffsets(const Axis& axis, Extent extent, std::int64_t pen) {
    return OffsetsBetween(axis, extent.low + 1 - pen, extent.high - 1);
}

// The minor offset of step i: the exact one, i·rise / n, rounded half away from the start. The
// ends need no division: step 0 is at 0, and step n - 1, floor(rise + (n - 2·rise) / 2n), is
// at rise, or rise - 1 where 2·rise > n.
std::int64_t MinorOffset(std::int64_t i, std::int64_t rise, std::int64_t n) {
    if (i == 0) {
        return 0;
    }
    if (i == n - 1) {
        return 2 * rise > n ? rise - 1 : rise;
    }
    const UInt128 numerator =
        2 * static_cast<UInt128>(i) * static_cast<UInt128>(rise) + static_cast<UInt128>(n);
    return static_cast<std::int64_t>(raster::Divide(numerator, 2 * static_cast<UInt128>(n)));
}

// The steps whose minor offset floor((2·i·rise + n) / 2n) lies in offsets; the offset never
// falls as i grows, so the steps form one range.
StepRange MinorSteps(StepRange offsets, std::int64_t rise, std::int64_t n) {
    if (offsets.last < 0 || offsets.first > rise) {
        return {0, -1};
    }
    StepRange steps{0, n - 1};
    const UInt128 twoRise = 2 * static_cast<UInt128>(rise);
    // The offset reaches k at the first i with 2·i·rise >= n(2k - 1).
    if (offsets.first > 0) {
        steps.first = static_cast<std::int64_t>(CeilDivide(
            static_cast<UInt128>(n) * static_cast<UInt128>(2 * offsets.first - 1), twoRise));
    }
    // The offset passes k at the first i with 2·i·rise >= n(2k + 1).
    if (offsets.last < rise) {
        steps.last =
            static_cast<std::int64_t>(CeilDivide(
                static_cast<UInt128>(n) * static_cast<UInt128>(2 * offsets.last + 1), twoRise)) -
            1;
    }
    return steps;
}

// The axis along which a line advances a pixel every step.
enum class MajorAxis { Horizontal, Vertical };

// Everything RasterizeLine has worked out about a line that reaches the surface.
struct Line {
    Axis major;
    Axis minor;
    MajorAxis along;
    std::int64_t rise; // |dminor|
    std::int64_t n;    // the number of steps
    std::int64_t pen;
    StepRange visible; // the steps whose squares reach the part of the clip being drawn
};

// The steps of line whose pen squares reach rect.
StepRange StepsWithin(const Line& line, const DeviceRect& rect) {
    const bool horizontal = line.along == MajorAxis::Horizontal;
    const Extent columns{rect.left, rect.right};
    const Extent rows{rect.top, rect.bottom};
    const StepRange majorSteps = VisibleOffsets(line.major, horizontal ? columns : rows, line.pen);
    const StepRange minorSteps = MinorSteps(
        VisibleOffsets(line.minor, horizontal ? rows : columns, line.pen), line.rise, line.n);
    return {std::max({majorSteps.first, minorSteps.first, std::int64_t{0}}),
            std::min({majorSteps.last, minorSteps.last, line.n - 1})};
}

// Walks the visible steps run by run, a run being the steps that share a minor position. Runs
// of a line with n steps and rise r are n / r or n / r + 1 steps long, and Bresenham's error
// carried from run to run picks which without a branch; each run is a rectangle of pen
// squares, drawn as spans along the major axis. Each span is cut to piece, a rectangle that the
// clip holds, and recorded; Inside, piece holds every square, so nothing is cut or recorded;
// Boxed, the same, and the box of the squares is recorded once at the end.
enum class Spans : std::uint8_t { Cut, Inside, Boxed };

template <Spans spans, class Blitter>
void DrawRuns(const Line& line, std::uint32_t colour, Blitter& blitter, const DeviceRect& piece) {
    const std::int64_t first = line.visible.first;
    const std::int64_t twoN = 2 * line.n;
    const std::int64_t twoRise = 2 * line.rise;

    // At step i the minor offset is the quotient of 2·i·rise + n by 2n; rem is the remainder.
    std::int64_t offset = 0;
    std::int64_t rem = line.n;
    if (first > 0) {
        const UInt128 numerator =
            2 * static_cast<UInt128>(first) * static_cast<UInt128>(line.rise) +
            static_cast<UInt128>(line.n);
        const UInt128 quotient = raster::Divide(numerator, static_cast<UInt128>(twoN));
        offset = static_cast<std::int64_t>(quotient);
        rem = static_cast<std::int64_t>(numerator - quotient * static_cast<UInt128>(twoN));
    }
    std::int64_t along = line.major.start + line.major.sign * first;
    std::int64_t across = line.minor.start + line.minor.sign * offset;
    std::int64_t remaining = line.visible.last - first + 1;

    // A run's pen squares make spans along the major axis, one per pixel of the pen's width.
    const bool horizontal = line.along == MajorAxis::Horizontal;
    const auto fillAlong = [&](std::int64_t at, std::int64_t low, std::int64_t high) {
        if constexpr (spans == Spans::Cut) {
            const Extent pieceAcross =
                horizontal ? Extent{piece.top, piece.bottom} : Extent{piece.left, piece.right};
            const Extent pieceAlong =
                horizontal ? Extent{piece.left, piece.right} : Extent{piece.top, piece.bottom};
            low = std::max(low, pieceAlong.low);
            high = std::min(high, pieceAlong.high);
            if (at < pieceAcross.low || at >= pieceAcross.high || low >= high) {
                return;
            }
            if (horizontal) {
                blitter.RecordInside(low, at, high, at + 1);
            } else {
                blitter.RecordInside(at, low, at + 1, high);
            }
        }
        if (horizontal) {
            blitter.FillInside(at, low, high, colour);
        } else {
            blitter.FillColumnInside(at, low, high, colour);
        }
    };
    const auto emit = [&](std::int64_t count) {
        const std::int64_t end = along + line.major.sign * (count - 1);
        const std::int64_t low = std::min(along, end);
        const std::int64_t high = std::max(along, end) + line.pen;
        // The one-pixel pen is common enough to skip the loop for.
        if (line.pen == 1) {
            fillAlong(across, low, high);
            return;
        }
        for (std::int64_t at = across; at < across + line.pen; ++at) {
            fillAlong(at, low, high);
        }
    };
    const std::int64_t firstAlong = along;
    const std::int64_t firstAcross = across;
    const auto recordBox = [&] {
        if constexpr (spans == Spans::Boxed) {
            const std::int64_t lastAlong = line.major.start + line.major.sign * line.visible.last;
            const std::int64_t alongLow = std::min(firstAlong, lastAlong);
            const std::int64_t alongHigh = std::max(firstAlong, lastAlong) + line.pen;
            const std::int64_t acrossLow = std::min(firstAcross, across);
            const std::int64_t acrossHigh = std::max(firstAcross, across) + line.pen;
            if (horizontal) {
                blitter.RecordInside(alongLow, acrossLow, alongHigh, acrossHigh);
            } else {
                blitter.RecordInside(acrossLow, alongLow, acrossHigh, alongHigh);
            }
        }
    };
    if (line.rise == 0) {
        emit(remaining);
        recordBox();
        return;
    }

    // The first run lasts until rem reaches 2n; excess is how far the step that gets there
    // overshoots, which decides the next run's length.
    const std::int64_t toCarry = twoN - rem;
    std::int64_t count = toCarry / twoRise + (toCarry % twoRise != 0 ? 1 : 0);
    std::int64_t excess = (twoRise - toCarry % twoRise) % twoRise;
    const std::int64_t shortRun = line.n / line.rise;
    const std::int64_t leftover = 2 * (line.n % line.rise);
    for (;;) {
        count = std::min(count, remaining);
        emit(count);
        remaining -= count;
        if (remaining == 0) {
            recordBox();
            return;
        }
        along += line.major.sign * count;
        across += line.minor.sign;
        const bool longer = excess < leftover;
        count = shortRun + (longer ? 1 : 0);
        excess += (longer ? twoRise : 0) - leftover;
    }
}

// Pens wider than this are drawn row by row, so that their cost follows the rows they cover
// rather than steps times pen.
constexpr std::int64_t kWidePen = 8;

// Draws a wide pen one surface row at a time: the steps whose squares cover row y form one
// range, and their squares join into one span because each step moves a column at most.
template <class Blitter> void DrawRows(const Line& line, std::uint32_t colour, Blitter& blitter) {
    const bool horizontal = line.along == MajorAxis::Horizontal;
    const auto positionOn = [](const Axis& axis, std::int64_t offset) {
        return axis.start + axis.sign * offset;
    };
    const auto minorAt = [&](std::int64_t i) {
        return positionOn(line.minor, MinorOffset(i, line.rise, line.n));
    };
    const auto rowOf = [&](std::int64_t i) {
        return horizontal ? minorAt(i) : positionOn(line.major, i);
    };
    const auto columnOf = [&](std::int64_t i) {
        return horizontal ? positionOn(line.major, i) : minorAt(i);
    };
    const Axis& vertical = horizontal ? line.minor : line.major;
    const std::int64_t rowA = rowOf(line.visible.first);
    const std::int64_t rowB = rowOf(line.visible.last);
    const std::int64_t top = std::min(rowA, rowB);
    const std::int64_t bottom = std::max(rowA, rowB) + line.pen;
    blitter.Clip().ForEachRowRun(top, bottom, [&](std::int64_t from, std::int64_t to) {
        for (std::int64_t y = from; y < to; ++y) {
            const StepRange offsets = OffsetsBetween(vertical, y - line.pen + 1, y);
            const StepRange covering =
                horizontal ? MinorSteps(offsets, line.rise, line.n) : offsets;
            const std::int64_t first = std::max(covering.first, line.visible.first);
            const std::int64_t last = std::min(covering.last, line.visible.last);
            if (first > last) {
                continue;
            }
            const std::int64_t columnA = columnOf(first);
            const std::int64_t columnB = columnOf(last);
            blitter.Fill(y, std::min(columnA, columnB), std::max(columnA, columnB) + line.pen,
                         colour);
        }
    });
}

// The pen squares of the visible steps, first to last, when the clip holds them all: drawn
// without a test per span and recorded once. Held, the caller knows it does.
enum class Clip : std::uint8_t { ToTest, Held };
template <class Blitter>
bool DrawRunsInside(const Line& line, std::uint32_t colour, Blitter& blitter, Clip clip) {
    const auto at = [](const Axis& axis, std::int64_t offset) {
        return axis.start + axis.sign * offset;
    };
    const std::int64_t majorA = at(line.major, line.visible.first);
    const std::int64_t majorB = at(line.major, line.visible.last);
    const std::int64_t minorA = at(line.minor, MinorOffset(line.visible.first, line.rise, line.n));
    const std::int64_t minorB = at(line.minor, MinorOffset(line.visible.last, line.rise, line.n));
    const bool horizontal = line.along == MajorAxis::Horizontal;
    const std::int64_t left = std::min(horizontal ? majorA : minorA, horizontal ? majorB : minorB);
    const std::int64_t right =
        std::max(horizontal ? majorA : minorA, horizontal ? majorB : minorB) + line.pen;
    const std::int64_t top = std::min(horizontal ? minorA : majorA, horizontal ? minorB : majorB);
    const std::int64_t bottom =
        std::max(horizontal ? minorA : majorA, horizontal ? minorB : majorB) + line.pen;
    if (clip == Clip::ToTest && !blitter.Clip().Holds(left, top, right, bottom)) {
        return false;
    }
    DrawRuns<Spans::Inside>(line, colour, blitter, {});
    blitter.RecordInside(left, top, right, bottom);
    return true;
}

template <class Blitter>
void Rasterize(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, int penWidth,
               std::uint32_t colour, Blitter& blitter) {
    x0 = raster::ClampCoordinate(x0);
    y0 = raster::ClampCoordinate(y0);
    x1 = raster::ClampCoordinate(x1);
    y1 = raster::ClampCoordinate(y1);
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    const std::int64_t run = dx < 0 ? -dx : dx;
    const std::int64_t climb = dy < 0 ? -dy : dy;
    const std::int64_t n = std::max(run, climb);
    const DeviceRect& clip = blitter.Bounds();
    if (n == 0 || clip.IsEmpty()) {
        return;
    }

    // When |dx| == |dy| either axis gives the same pixels, since the minor one steps every time.
    const MajorAxis along = run >= climb ? MajorAxis::Horizontal : MajorAxis::Vertical;
    const Axis horizontal{x0, dx < 0 ? -1 : 1};
    const Axis vertical{y0, dy < 0 ? -1 : 1};
    const bool byColumns = along == MajorAxis::Horizontal;
    Line line{byColumns ? horizontal : vertical,
              byColumns ? vertical : horizontal,
              along,
              byColumns ? climb : run,
              n,
              std::max(penWidth, 1),
              {}};
    // A clip of several pieces, the strips of a resize, rarely holds a line whole: each piece
    // finds its own steps, without first working out those within the clip's bounds.
    const auto bands = blitter.Clip().Bands();
    const bool onePiece = bands.size() == 1 && bands.front().count == 1;
    // The common case of a figure on the surface: the clip holds the ends' box, pen included,
    // so every step is visible and need not be worked out.
    if (onePiece && line.pen <= kWidePen &&
        blitter.Clip().Holds(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + line.pen,
                             std::max(y0, y1) + line.pen)) {
        line.visible = {0, n - 1};
        DrawRunsInside(line, colour, blitter, Clip::Held);
        return;
    }
    if (onePiece || line.pen > kWidePen) {
        line.visible = StepsWithin(line, clip);
        if (line.visible.first > line.visible.last) {
            return;
        }
        if (line.pen > kWidePen) {
            DrawRows(line, colour, blitter);
            return;
        }
        if (DrawRunsInside(line, colour, blitter, Clip::ToTest)) {
            return;
        }
    }
    // The clip's pieces do not overlap, so each pixel of the line is visited in one of them.
    const std::int64_t left = std::min(x0, x1);
    const std::int64_t top = std::min(y0, y1);
    const std::int64_t right = std::max(x0, x1) + line.pen;
    const std::int64_t bottom = std::max(y0, y1) + line.pen;
    blitter.Clip().ForEachPiece([&](const DeviceRect& piece) {
        if (right <= piece.left || left >= piece.right || bottom <= piece.top ||
            top >= piece.bottom) {
            return;
        }
        Line part = line;
        part.visible = StepsWithin(line, piece);
        if (part.visible.first > part.visible.last) {
            return;
        }
        // A one-pixel pen's visible steps lie inside the piece, each square being its pixel.
        if (part.pen == 1) {
            DrawRuns<Spans::Boxed>(part, colour, blitter, piece);
        } else {
            DrawRuns<Spans::Cut>(part, colour, blitter, piece);
        }
    });
}

} // namespace

void RasterizeLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, int penWidth,
                   std::uint32_t colour, SpanBlitter& blitter) {
    Rasterize(x0, y0, x1, y1, penWidth, colour, blitter);
}

void RasterizeLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, int penWidth,
                   std::uint32_t colour, TakingSpanBlitter& blitter) {
    Rasterize(x0, y0, x1, y1, penWidth, colour, blitter);
}
