// The blitter's spans: clipped to the target, written at its stride, recorded in its damage box,
// and nothing written to a target it cannot write.
#include "SpanBlitter.h"

#include "Surface.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>

namespace {

// The extremes of the 64-bit range as span ends. Their difference does not fit in 64 bits, so a
// length taken before clipping would overflow.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Names each test after its case. GoogleTest needs these names to be unique within a suite and
// made of letters, digits and underscores.
template <typename Case> std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// What every span leaves behind: the picture, an intact frame and the damage it reported.
void ExpectWritten(const Surface& surface, const SpanBlitter& blitter, const std::string& picture,
                   const DeviceRect& touched) {
    EXPECT_EQ(surface.Ascii(), picture);
    // The picture shows only visible pixels, so a span that ran past an edge into the frame is
    // caught here.
    EXPECT_TRUE(surface.FrameIntact());
    EXPECT_EQ(blitter.Touched(), touched);
}

// Fill runs along a row of a 6x3 surface and FillColumn down a column of a 3x4 one; the two
// clip and record alike, with the axes swapped.
enum class Along { Row, Column };

// One span and what it must leave behind. Spans are half-open: RowInside runs from 2 to 5, paints
// columns 2, 3 and 4, and reports {2, 1, 5, 2}, whose right and bottom are exclusive too.
struct SpanCase {
    const char* name;
    Along along;
    std::int64_t at; // the row's y or the column's x
    std::int64_t from;
    std::int64_t to;
    const char* picture; // the surface afterwards
    DeviceRect touched;

    // GoogleTest finds this through the argument's type and prints the failing case as a call
    // instead of as raw bytes.
    friend void PrintTo(const SpanCase& c, std::ostream* out) {
        *out << (c.along == Along::Row ? "Fill(" : "FillColumn(") << c.at << ", " << c.from << ", "
             << c.to << ")";
    }
};

// Besides plain spans, the table covers ends beyond one or both sides, spans that only touch an
// edge from outside, and empty and reversed ones. Those that paint nothing must also report an
// empty box: a clipped-away span may not leave its row or column in the damage.
const SpanCase kSpanCases[] = {
    {"RowInside", Along::Row, 1, 2, 5, "......\n..###.\n......\n", {2, 1, 5, 2}},
    {"RowOfOnePixel", Along::Row, 0, 5, 6, ".....#\n......\n......\n", {5, 0, 6, 1}},
    {"RowClippedOnTheLeft", Along::Row, 2, -4, 2, "......\n......\n##....\n", {0, 2, 2, 3}},
    {"RowClippedOnTheRight", Along::Row, 2, 4, 9, "......\n......\n....##\n", {4, 2, 6, 3}},
    {"RowClippedOnBothSides", Along::Row, 1, kMin, kMax, "......\n######\n......\n", {0, 1, 6, 2}},
    {"EmptyRow", Along::Row, 1, 3, 3, "......\n......\n......\n", {}},
    {"ReversedRow", Along::Row, 1, 4, 2, "......\n......\n......\n", {}},
    {"RowLeftOfTheSurface", Along::Row, 1, -5, 0, "......\n......\n......\n", {}},
    {"RowRightOfTheSurface", Along::Row, 1, 6, 10, "......\n......\n......\n", {}},
    {"RowAboveTheSurface", Along::Row, -1, 0, 6, "......\n......\n......\n", {}},
    {"RowBelowTheSurface", Along::Row, 3, 0, 6, "......\n......\n......\n", {}},
    {"FarRow", Along::Row, kMin, 0, 6, "......\n......\n......\n", {}},
    {"ColumnInside", Along::Column, 1, 1, 3, "...\n.#.\n.#.\n...\n", {1, 1, 2, 3}},
    {"ColumnClippedAboveAndBelow",
     Along::Column,
     2,
     kMin,
     kMax,
     "..#\n..#\n..#\n..#\n",
     {2, 0, 3, 4}},
    {"EmptyColumn", Along::Column, 0, 2, 2, "...\n...\n...\n...\n", {}},
    {"ReversedColumn", Along::Column, 0, 3, 1, "...\n...\n...\n...\n", {}},
    {"ColumnLeftOfTheSurface", Along::Column, -1, 0, 4, "...\n...\n...\n...\n", {}},
    {"ColumnRightOfTheSurface", Along::Column, 3, 0, 4, "...\n...\n...\n...\n", {}},
    {"ColumnBelowTheSurface", Along::Column, 1, 4, 9, "...\n...\n...\n...\n", {}},
};

class SpanBlitterSpan : public ::testing::TestWithParam<SpanCase> {};

TEST_P(SpanBlitterSpan, ClipsToTheSurfaceAndRecordsWhatItWrote) {
    const SpanCase& c = GetParam();
    // Width and height differ in both surfaces, so a mix-up of the axes changes the picture. The
    // surface must outlive the blitter's use of it, because Buffer only points into its pixels.
    Surface surface = c.along == Along::Row ? Surface(6, 3) : Surface(3, 4);
    SpanBlitter blitter(surface.Buffer());
    if (c.along == Along::Row) {
        blitter.Fill(c.at, c.from, c.to, kPen);
    } else {
        blitter.FillColumn(c.at, c.from, c.to, kPen);
    }
    ExpectWritten(surface, blitter, c.picture, c.touched);
}

INSTANTIATE_TEST_SUITE_P(FillAndFillColumn, SpanBlitterSpan, ::testing::ValuesIn(kSpanCases),
                         CaseName<SpanCase>);

// A framed span has pen from x0 to x1, brush from x1 to x2 and pen again from x2 to x3, each part
// half-open. With 1, 3, 5, 7 that is two pixels of each: .##oo##.
struct FramedCase {
    const char* name;
    std::int64_t y;
    std::int64_t x0;
    std::int64_t x1;
    std::int64_t x2;
    std::int64_t x3;
    const char* row; // row y of the 8-wide surface afterwards
    // One box for the three parts together, after clipping.
    DeviceRect touched;

    friend void PrintTo(const FramedCase& c, std::ostream* out) {
        *out << "FillFramed(" << c.y << ", " << c.x0 << ", " << c.x1 << ", " << c.x2 << ", " << c.x3
             << ")";
    }
};

// An inner boundary can itself lie off the surface. In LeftEdgeClippedAway the brush starts at -1,
// so the visible row opens with brush at 0 and the pen follows at 3. OffTheRows asks for row 1 of
// a surface that has only row 0, which must stay background.
const FramedCase kFramedCases[] = {
    {"Inside", 0, 1, 3, 5, 7, ".##oo##.", {1, 0, 7, 1}},
    {"NoMiddle", 0, 2, 4, 4, 6, "..####..", {2, 0, 6, 1}},
    {"NoEdges", 0, 2, 2, 6, 6, "..oooo..", {2, 0, 6, 1}},
    {"LeftEdgeClippedAway", 0, -4, -1, 3, 5, "ooo##...", {0, 0, 5, 1}},
    {"RightEdgeClippedAway", 0, 3, 5, 9, 12, "...##ooo", {3, 0, 8, 1}},
    {"OnlyTheLeftEdgeLeft", 0, 6, 9, 10, 11, "......##", {6, 0, 8, 1}},
    {"OffTheSurface", 0, -9, -7, -3, 0, "........", {}},
    {"OffTheRows", 1, 1, 3, 5, 7, "........", {}},
};

class SpanBlitterFillFramed : public ::testing::TestWithParam<FramedCase> {};

TEST_P(SpanBlitterFillFramed, SplitsOneClippedSpanIntoEdgesAndMiddle) {
    const FramedCase& c = GetParam();
    Surface surface(8, 1);
    SpanBlitter blitter(surface.Buffer());
    blitter.FillFramed(c.y, c.x0, c.x1, c.x2, c.x3, kPen, kBrush);
    // Ascii ends each row with a newline, which the table leaves out.
    ExpectWritten(surface, blitter, std::string(c.row) + "\n", c.touched);
}

INSTANTIATE_TEST_SUITE_P(Rows, SpanBlitterFillFramed, ::testing::ValuesIn(kFramedCases),
                         CaseName<FramedCase>);

// The view is 4 pixels wide but its rows lie 14 apart: the surface's 8 plus a frame of 3 on both
// sides. Stepping by the view's width would put rows in the wrong place.
TEST(SpanBlitterFill, RespectsTheStrideOfAView) {
    Surface surface(8, 5);
    SpanBlitter blitter(surface.View(2, 1, 4, 3));
    // Rows and columns overshoot the view by one on each side. The pixels there are visible ones
    // of the surface, so a missed clip shows in the picture, not just in the frame.
    for (std::int64_t y = -1; y <= 3; ++y) {
        blitter.Fill(y, -1, 5, kBrush);
    }
    EXPECT_EQ(surface.Ascii(), "........\n..oooo..\n..oooo..\n..oooo..\n........\n");
    // Damage is counted from the view's own corner, not from the surface's.
    EXPECT_EQ(blitter.Touched(), (DeviceRect{0, 0, 4, 3}));
}

TEST(SpanBlitterTouched, GrowsOverSpans) {
    Surface surface(10, 10);
    SpanBlitter blitter(surface.Buffer());
    // Before the first span the box must equal a default DeviceRect.
    EXPECT_EQ(blitter.Touched(), (DeviceRect{}));
    // The box grows from {3, 4, 5, 5} to {1, 4, 5, 8} and then to {1, 2, 10, 8}, the third span
    // being cut at column 10. The fourth lies above the surface and must change nothing.
    blitter.Fill(4, 3, 5, kPen);
    blitter.Fill(7, 1, 2, kPen);
    blitter.Fill(2, 8, 20, kPen);
    blitter.Fill(-3, 0, 10, kPen);
    EXPECT_EQ(blitter.Touched(), (DeviceRect{1, 2, 10, 8}));
}

TEST(SpanBlitterTarget, AnUnwritableTargetIsAnEmptySurface) {
    std::uint32_t pixel = kBackground;
    // No pixels, no width, no height and a negative width. The last three point at a real pixel,
    // so a stray write to it can be seen.
    const PixelBuffer targets[] = {
        {nullptr, 4, 4, 4},
        {&pixel, 0, 1, 1},
        {&pixel, 1, 0, 1},
        {&pixel, -1, 1, 1},
    };
    for (const PixelBuffer& target : targets) {
        SCOPED_TRACE(std::to_string(target.width) + "x" + std::to_string(target.height));
        SpanBlitter blitter(target);
        blitter.Fill(0, kMin, kMax, kPen);
        blitter.FillColumn(0, kMin, kMax, kPen);
        // The middle part covers column 0, exactly where the lone pixel would be.
        blitter.FillFramed(0, kMin, 0, 1, kMax, kPen, kBrush);
        EXPECT_EQ(pixel, kBackground);
        // Both sides must read 0, even where only one of them was unusable in the target handed
        // in.
        EXPECT_TRUE(blitter.Target().width == 0 && blitter.Target().height == 0);
        EXPECT_EQ(blitter.Touched(), (DeviceRect{}));
    }
}

} // namespace
