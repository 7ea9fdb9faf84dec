// The line rasterizer against pictures checked by hand and, pixel for pixel, against the
// brute-force reference: random lines at every scale, the coordinate limits, clipping and damage.
#include "RasterCase.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <random>

namespace {

using LineCase = RasterCase<Segment>;

// The end point is left out: from column 1 to 6 gives columns 1 to 5. A tie goes to the row
// further from the start: from (0, 0) to (4, 1), step 2 lies at y = 0.5 and takes row 1, but
// coming from (4, 1) it takes row 0, so a line and its reverse can differ. A wide pen's square has
// its top left corner on the line's pixel: pen 2 at (1, 1) covers columns and rows 1 and 2.
const PinnedPicture<Segment> kPinnedPictures[] = {
    {"HorizontalWithoutItsEndPoint", {1, 1, 6, 1}, 1, 8, 3, "........\n.#####..\n........\n"},
    {"VerticalWithoutItsEndPoint", {2, 0, 2, 4}, 1, 4, 5, "..#.\n..#.\n..#.\n..#.\n....\n"},
    {"Diagonal", {0, 0, 4, 4}, 1, 5, 5, "#....\n.#...\n..#..\n...#.\n.....\n"},
    {"TieAtStepTwoRoundsAwayFromTheStart", {0, 0, 4, 1}, 1, 5, 2, "##...\n..##.\n"},
    {"SameTieFromTheOtherEnd", {4, 1, 0, 0}, 1, 5, 2, ".##..\n...##\n"},
    {"LeftwardAndUpward", {5, 2, 0, 0}, 1, 6, 3, ".#....\n..##..\n....##\n"},
    {"Steep", {1, 0, 2, 5}, 1, 4, 5, ".#..\n.#..\n.#..\n..#.\n..#.\n"},
    {"WidePenStampsASquareAtEachPixel",
     {1, 1, 5, 3},
     2,
     8,
     6,
     "........\n"
     ".##.....\n"
     ".####...\n"
     "..####..\n"
     "....##..\n"
     "........\n"},
    {"LengthZeroDrawsNothing", {3, 1, 3, 1}, 1, 5, 3, ".....\n.....\n.....\n"},
};

class LinePicture : public ::testing::TestWithParam<PinnedPicture<Segment>> {};

TEST_P(LinePicture, MatchesThePinnedPixelMap) {
    ExpectPinnedPicture(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Pinned, LinePicture, ::testing::ValuesIn(kPinnedPictures),
                         CaseName<PinnedPicture<Segment>>);

// A line through a point near the surface with both ends up to limit away, at a random slope.
Segment Through(std::mt19937_64& random, std::int64_t limit) {
    const std::int64_t ax = Uniform(random, -10, kWidth + 10);
    const std::int64_t ay = Uniform(random, -10, kHeight + 10);
    const std::int64_t major = Uniform(random, 1, limit);
    // A slope of p / q with small p and q gives exact ties; a random minor reach gives any.
    const std::int64_t q = Uniform(random, 1, 16);
    // Divides before multiplying: major nears 2^60 in ExactRange, and 16 times that would overflow
    // 64 bits. Minor also stays within major this way: 300 / 4 * 3 is 225, a slope of 3/4. A major
    // smaller than q gives 0, a line along one axis until its end is shifted.
    const std::int64_t minor = Uniform(random, 0, 1) == 0 ? major / q * Uniform(random, -q, q)
                                                          : Uniform(random, -major, major);
    // A coin gives the longer reach to x or to y, so both shallow and steep lines come up.
    const std::int64_t fx = Uniform(random, 0, 1) == 0 ? major : minor;
    const std::int64_t fy = fx == major ? minor : major;
    // Shifting one end by up to 2 moves some lines off their exact slope. ExactRange takes 100 off
    // its limit to make room: the point adds at most 74 and the shift 2, so both ends stay inside
    // kExact and nothing is clamped.
    return {ax - fx, ay - fy, ax + fx + Uniform(random, -2, 2), ay + fy + Uniform(random, -2, 2)};
}

constexpr std::int64_t kDoubled = std::int64_t{1} << 33;

const ShapeFamily<Segment> kLineFamilies[] = {
    {"Small",
     [](std::mt19937_64& r) {
         return Segment{Uniform(r, -6, kWidth + 6), Uniform(r, -6, kHeight + 6),
                        Uniform(r, -6, kWidth + 6), Uniform(r, -6, kHeight + 6)};
     },
     400},
    {"Short",
     [](std::mt19937_64& r) {
         const std::int64_t x = Uniform(r, -2, kWidth + 2);
         const std::int64_t y = Uniform(r, -2, kHeight + 2);
         // Both reaches can be 0, which gives a line of length zero that must draw nothing.
         return Segment{x, y, x + Uniform(r, -9, 9), y + Uniform(r, -9, 9)};
     },
     400},
    {"Medium",
     [](std::mt19937_64& r) {
         return Segment{Uniform(r, -500, 560), Uniform(r, -500, 540), Uniform(r, -500, 560),
                        Uniform(r, -500, 540)};
     },
     200},
    {"PassingNearby", [](std::mt19937_64& r) { return Through(r, 300); }, 300},
    {"Int32", [](std::mt19937_64& r) { return Through(r, kInt32); }, 200},
    {"Doubled", [](std::mt19937_64& r) { return Through(r, 2 * kDoubled); }, 200},
    {"ExactRange", [](std::mt19937_64& r) { return Through(r, kExact - 100); }, 100},
};

class LineAgainstReference : public ::testing::TestWithParam<ShapeFamily<Segment>> {};

TEST_P(LineAgainstReference, MatchesPixelForPixel) {
    std::mt19937_64 random(20240612);
    for (int i = 0; i < GetParam().count; ++i) {
        // The pens lie on both sides of width 8, beyond which lines are drawn row by row instead
        // of run by run. The assertion stops at the first failing shape, and its message names the
        // line and the pen.
        ASSERT_TRUE(MatchesReference(GetParam().make(random), {1, 2, 5, 12}));
    }
}

INSTANTIATE_TEST_SUITE_P(Families, LineAgainstReference, ::testing::ValuesIn(kLineFamilies),
                         CaseName<ShapeFamily<Segment>>);

struct NamedLine {
    const char* name;
    Segment line;

    friend void PrintTo(const NamedLine& named, std::ostream* out) { PrintTo(named.line, out); }
};

// Lines whose ends lie at the edges of each arithmetic range, far beyond the surface.
const NamedLine kLongLines[] = {
    {"DiagonalAcrossTheInt32Range", {-kInt32, -kInt32, kInt32 - 1, kInt32 - 1}},
    {"DiagonalAcrossTheInt32RangeBackwards", {kInt32 - 1, kInt32 - 1, -kInt32, -kInt32}},
    {"RisingDiagonalAcrossTheInt32Range", {-kInt32, kInt32 - 1, kInt32 - 1, -kInt32}},
    {"ShallowPastTheDoubledRange", {-kDoubled, 5, kDoubled, 7}},
    {"ShallowPastTheDoubledRangeBackwards", {kDoubled, 7, -kDoubled, 5}},
    {"SteepPastTheDoubledRange", {30, -kDoubled, 31, kDoubled}},
    {"NearlyDiagonalPastTheDoubledRange", {-kDoubled, -kDoubled + 1, kDoubled, kDoubled}},
    {"DiagonalAcrossTheExactRange", {-kExact, -kExact, kExact, kExact}},
};

class LineAgainstReferenceAtLimits : public ::testing::TestWithParam<NamedLine> {};

// The longest of these lines has 2^61 steps, far too many to walk one by one.
// ShallowPastTheDoubledRange climbs 2 rows over 2^34 columns, so at column 0 it is halfway, at row
// 6 exactly.
TEST_P(LineAgainstReferenceAtLimits, MatchesPixelForPixel) {
    EXPECT_TRUE(MatchesReference(GetParam().line, {1, 2}));
}

INSTANTIATE_TEST_SUITE_P(LongLines, LineAgainstReferenceAtLimits, ::testing::ValuesIn(kLongLines),
                         CaseName<NamedLine>);

TEST(LineClipping, AViewOfALargerSurfaceSeesTheSamePixels) {
    std::mt19937_64 random(13);
    for (int i = 0; i < 400; ++i) {
        const Segment line{Uniform(random, -10, 266), Uniform(random, -10, 202),
                           Uniform(random, -10, 266), Uniform(random, -10, 202)};
        // The pen's square reaches right and down, so a line left of the window or above it can
        // still enter: pen 10 at column 90 covers columns 90 to 99, and the window begins at 96.
        const int pen = i % 4 == 3 ? 10 : static_cast<int>(Uniform(random, 1, 3));
        ASSERT_TRUE(LineCase(line, pen, 256, 192).SeenThroughAWindow(96, 72, kWidth, kHeight));
    }
}

TEST(LineTouched, BoundsExactlyTheWrittenPixels) {
    std::mt19937_64 random(17);
    for (const ShapeFamily<Segment>& family : kLineFamilies) {
        for (int i = 0; i < 40; ++i) {
            const Segment line = family.make(random);
            // Pens of 2 and 3 put pixels to the right of the line and below it, which the damage
            // box has to include.
            const int pen = static_cast<int>(Uniform(random, 1, 3));
            EXPECT_TRUE(LineCase(line, pen).TouchedBoundsTheChangedPixels());
        }
    }
}

using ClampedLine = ClampedShape<Segment>;

const ClampedLine kClampedLines[] = {
    {"DiagonalFromInt64MinToMax",
     {kInt64Min, kInt64Min, kInt64Max, kInt64Max},
     {-kExact, -kExact, kExact, kExact}},
    {"HorizontalFromInt64MaxToMin", {kInt64Max, 3, kInt64Min, 3}, {kExact, 3, -kExact, 3}},
    {"VerticalFromInt64MinToMax", {10, kInt64Min, 10, kInt64Max}, {10, -kExact, 10, kExact}},
    {"ShallowFromInt64MinToMax", {kInt64Min, 20, kInt64Max, 21}, {-kExact, 20, kExact, 21}},
};

class LineCoordinates : public ::testing::TestWithParam<ClampedLine> {};

// The order of the ends survives clamping, and ties depend on it. ShallowFromInt64MinToMax becomes
// a line of 2^61 steps that reaches column 0 at step 2^60, exactly between rows 20 and 21; the tie
// goes to 21, away from the start.
TEST_P(LineCoordinates, BeyondTheExactRangeAreClamped) {
    EXPECT_TRUE(LineCase(GetParam().given, 1).MatchesReferenceOf(GetParam().clamped));
}

INSTANTIATE_TEST_SUITE_P(Limits, LineCoordinates, ::testing::ValuesIn(kClampedLines),
                         CaseName<ClampedLine>);

struct HugePenLine {
    const char* name;
    Segment line;
    // The part of the surface that must come out in the pen's colour, with right and bottom
    // exclusive.
    DeviceRect covered;

    friend void PrintTo(const HugePenLine& c, std::ostream* out) { PrintTo(c.line, out); }
};

// Squares 2^31 - 1 pixels across, stamped along lines that cross the whole surface, reach from
// the line to the surface's right and bottom edges.
const HugePenLine kHugePenLines[] = {
    {"DiagonalCoversTheWholeSurface",
     {kInt64Min, kInt64Min, kInt64Max, kInt64Max},
     {0, 0, kWidth, kHeight}},
    {"LeftwardAlongRow3CoversItAndBelow", {kInt64Max, 3, kInt64Min, 3}, {0, 3, kWidth, kHeight}},
    {"DownColumn10CoversItAndRightwards", {10, kInt64Min, 10, kInt64Max}, {10, 0, kWidth, kHeight}},
};

class LineHugePen : public ::testing::TestWithParam<HugePenLine> {};

// The expected picture is filled in directly, not drawn by the reference. On the diagonal, the
// square at (0, 0) alone covers the surface. Along row 3 the squares reach down to row 2^31 + 1,
// so a bottom edge worked out in int would overflow.
TEST_P(LineHugePen, CoversEverythingFromTheLineOn) {
    Surface expected(kWidth, kHeight);
    const DeviceRect& covered = GetParam().covered;
    for (int y = covered.top; y < covered.bottom; ++y) {
        for (int x = covered.left; x < covered.right; ++x) {
            expected.Set(x, y, kPen);
        }
    }
    EXPECT_TRUE(LineCase(GetParam().line, std::numeric_limits<int>::max()).Matches(expected));
}

INSTANTIATE_TEST_SUITE_P(Limits, LineHugePen, ::testing::ValuesIn(kHugePenLines),
                         CaseName<HugePenLine>);

TEST(LineLimits, PenWidthsBelowOneCountAsOne) {
    const Segment line{4, 4, 50, 20};
    const LineCase one(line, 1);
    // The comparison is with the rasterizer's own picture for pen 1, so the reference is not asked
    // about pens below one.
    for (const int pen : {0, -3, std::numeric_limits<int>::min()}) {
        EXPECT_TRUE(LineCase(line, pen).Matches(one.Drawn()));
    }
}

} // namespace
