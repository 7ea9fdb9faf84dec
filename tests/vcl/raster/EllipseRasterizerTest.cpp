// The ellipse rasterizer against pictures checked by hand and, pixel for pixel, against the
// brute-force reference: random boxes at every scale, wide pens, rows whose estimates are off,
// the coordinate limits, clipping and damage.
#include "RasterCase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <random>

namespace {

using EllipseCase = RasterCase<Box>;

// The far corner is exclusive: the ten-unit circle takes columns and rows 0 to 9 and leaves column
// 10 and row 10 as dots. A wider pen grows inwards, so the two-pixel circle keeps the outer shape
// of the one-pixel circle and loses brush pixels instead. Each string needs height rows of width
// characters, each ended by a newline, as it is compared whole.
const PinnedPicture<Box> kPinnedPictures[] = {
    {"CircleKeepsOffTheRightAndBottomEdges",
     {0, 0, 10, 10},
     1,
     11,
     11,
     "...####....\n"
     ".##oooo##..\n"
     ".#oooooo#..\n"
     "#oooooooo#.\n"
     "#oooooooo#.\n"
     "#oooooooo#.\n"
     "#oooooooo#.\n"
     ".#oooooo#..\n"
     ".##oooo##..\n"
     "...####....\n"
     "...........\n"},
    {"CircleWithATwoPixelPen",
     {0, 0, 10, 10},
     2,
     10,
     10,
     "...####...\n"
     ".########.\n"
     ".##oooo##.\n"
     "##oooooo##\n"
     "##oooooo##\n"
     "##oooooo##\n"
     "##oooooo##\n"
     ".##oooo##.\n"
     ".########.\n"
     "...####...\n"},
    {"OneByOneBoxIsOneOutlinePixel", {2, 1, 3, 2}, 1, 4, 3, "....\n..#.\n....\n"},
    {"TwoByTwoBoxIsAllOutline", {1, 1, 3, 3}, 1, 4, 4, "....\n.##.\n.##.\n....\n"},
    {"OneByFourBoxIsAColumn", {1, 0, 2, 4}, 1, 3, 4, ".#.\n.#.\n.#.\n.#.\n"},
    {"WideBox",
     {0, 0, 12, 5},
     1,
     12,
     5,
     "..########..\n"
     ".#oooooooo#.\n"
     "#oooooooooo#\n"
     ".#oooooooo#.\n"
     "..########..\n"},
    {"ZeroWidthBoxDrawsNothing", {2, 0, 2, 3}, 1, 4, 3, "....\n....\n....\n"},
};

class EllipsePicture : public ::testing::TestWithParam<PinnedPicture<Box>> {};

// Pins the reference as well as the rasterizer. The random tests below rely on the reference, and
// agreement between the two would not show an error they share.
TEST_P(EllipsePicture, MatchesThePinnedPixelMap) {
    ExpectPinnedPicture(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Pinned, EllipsePicture, ::testing::ValuesIn(kPinnedPictures),
                         CaseName<PinnedPicture<Box>>);

struct NamedBox {
    const char* name;
    Box box;

    // The inner call takes a Box, so it finds the overload in RasterCase.h and does not recurse. A
    // failing case reports its coordinates, while name goes into the test's name through CaseName.
    friend void PrintTo(const NamedBox& named, std::ostream* out) { PrintTo(named.box, out); }
};

constexpr Box kBox{3, 2, 40, 29};

// kBox by its corners in the other orders.
const NamedBox kCornerOrders[] = {
    {"TopRightCornerFirst", {kBox.x2, kBox.y1, kBox.x1, kBox.y2}},
    {"BottomLeftCornerFirst", {kBox.x1, kBox.y2, kBox.x2, kBox.y1}},
    {"BottomRightCornerFirst", {kBox.x2, kBox.y2, kBox.x1, kBox.y1}},
};

class EllipseCornerOrder : public ::testing::TestWithParam<NamedBox> {};

TEST_P(EllipseCornerOrder, DoesNotMatter) {
    // Holds one rasterized picture against another, without the reference. Drawn() refers into the
    // temporary second case, which lives until this full expression ends.
    EXPECT_TRUE(EllipseCase(GetParam().box, 1).Matches(EllipseCase(kBox, 1).Drawn()));
}

INSTANTIATE_TEST_SUITE_P(SwappedCorners, EllipseCornerOrder, ::testing::ValuesIn(kCornerOrders),
                         CaseName<NamedBox>);

// A half-axis between 1 and limit, spread evenly over the powers of two between.
std::int64_t HalfAxis(std::mt19937_64& random, std::int64_t limit) {
    // Draws the exponent, not the length: for a limit of 400 it runs from 0 to about 8.64, so a
    // half-axis from 2 to 4 is as likely as one from 128 to 256. A uniform length would rarely be
    // small.
    const long double exponent = std::uniform_real_distribution<long double>(
        0.0L, std::log2(static_cast<long double>(limit)))(random);
    // Rounding in log2 and exp2 may carry the result slightly past limit; the clamp takes it back.
    return std::clamp<std::int64_t>(std::llround(std::exp2(exponent)), 1, limit);
}

// A box whose inscribed ellipse, with half-axes a and b, passes through a random point near the
// surface, so that an arc of it crosses the surface.
Box OnArc(std::mt19937_64& random, std::int64_t a, std::int64_t b) {
    const long double angle =
        std::uniform_real_distribution<long double>(0.0L, 6.2831853071795864769L)(random);
    // Picks the point first, then steps back from it to the centre. With a = 400 and angle 0, a
    // point at column 20 gives cx = -380, and the ellipse's right end is at column 20 again.
    const std::int64_t cx = Uniform(random, -10, kWidth + 10) -
                            std::llround(static_cast<long double>(a) * std::cos(angle));
    const std::int64_t cy = Uniform(random, -10, kHeight + 10) -
                            std::llround(static_cast<long double>(b) * std::sin(angle));
    // The extra 0 or 1 makes a side even or odd, 2a or 2a + 1, so the centre falls on a pixel edge
    // or in the middle of a pixel.
    const Box box{cx - a, cy - b, cx + a + Uniform(random, 0, 1), cy + b + Uniform(random, 0, 1)};
    return Uniform(random, 0, 1) == 0 ? box : Box{box.x2, box.y1, box.x1, box.y2};
}

Box OnArc(std::mt19937_64& random, std::int64_t limit) {
    // C++ leaves the evaluation order of function arguments open. With both draws inside the call,
    // the compiler could choose which half-axis takes the first random number.
    const std::int64_t a = HalfAxis(random, limit);
    return OnArc(random, a, HalfAxis(random, limit));
}

// A box roughly centred on the surface with sides up to twice limit.
Box Centred(std::mt19937_64& random, std::int64_t limit) {
    // At the limits used here, 2^31 and 2^34, the ellipse's edge almost always passes far from the
    // surface, so these boxes mainly check the fill.
    const std::int64_t half = Uniform(random, limit / 2, limit);
    const std::int64_t cx = Uniform(random, 0, kWidth);
    const std::int64_t cy = Uniform(random, 0, kHeight);
    return {cx - half, cy - Uniform(random, 1, half), cx + half - Uniform(random, 0, 3),
            cy + Uniform(random, 1, half)};
}

constexpr std::int64_t kDoubled = std::int64_t{1} << 34;

// The scales climb to ExactRangeArcs, whose half-axes reach 2^58. Its corners then lie within
// about 2^59 of the origin, well inside kExact, so clamping plays no part in these comparisons.
const ShapeFamily<Box> kBoxFamilies[] = {
    {"Small",
     [](std::mt19937_64& r) {
         return Box{Uniform(r, -6, kWidth + 6), Uniform(r, -6, kHeight + 6),
                    Uniform(r, -6, kWidth + 6), Uniform(r, -6, kHeight + 6)};
     },
     300},
    {"Thin",
     [](std::mt19937_64& r) {
         const std::int64_t x = Uniform(r, -3, kWidth + 3);
         const std::int64_t y = Uniform(r, -3, kHeight + 3);
         const std::int64_t side = Uniform(r, 0, 2);
         const std::int64_t length = Uniform(r, -50, 50);
         return Uniform(r, 0, 1) == 0 ? Box{x, y, x + side, y + length}
                                      : Box{x, y, x + length, y + side};
     },
     200},
    {"Medium",
     [](std::mt19937_64& r) {
         return Box{Uniform(r, -300, 360), Uniform(r, -300, 340), Uniform(r, -300, 360),
                    Uniform(r, -300, 340)};
     },
     100},
    {"MediumArcs", [](std::mt19937_64& r) { return OnArc(r, 400); }, 150},
    {"AroundTheSmallLimit",
     [](std::mt19937_64& r) {
         // Sides up to 2^15 take the 64-bit path and longer ones the wide one; the two must
         // agree on either side of the boundary.
         const std::int64_t halves[] = {(1 << 14) - 1, 1 << 14, 1 << 15, (1 << 16) - 1};
         // With the 0 or 1 that OnArc adds, a half-axis of 2^14 yields a side of 32768 or 32769,
         // one on each side of the boundary; 2^14 - 1 stays below it with 32766 or 32767.
         const std::int64_t a = halves[Uniform(r, 0, 3)];
         return OnArc(r, a, Uniform(r, 0, 1) == 0 ? a : HalfAxis(r, a));
     },
     200},
    {"OffTheSurface",
     [](std::mt19937_64& r) {
         const std::int64_t x = Uniform(r, -kDoubled, kDoubled);
         const std::int64_t w = Uniform(r, 1, 1000);
         // One case each for left, right, above and below, at most 5 pixels away. A gap of 0 is
         // the sharp one: a box ending at x = 0 owns columns up to -1 and must leave column 0
         // untouched.
         switch (Uniform(r, 0, 3)) {
         case 0:
             return Box{-w - Uniform(r, 0, 5), 0, -Uniform(r, 0, 5), kHeight};
         case 1:
             return Box{kWidth + Uniform(r, 0, 5), 0, kWidth + w, kHeight};
         case 2:
             return Box{x, -w, x + w, -Uniform(r, 0, 5)};
         default:
             return Box{x, kHeight + Uniform(r, 0, 5), x - w, kHeight + w};
         }
     },
     100},
    {"Int32Arcs", [](std::mt19937_64& r) { return OnArc(r, kInt32); }, 150},
    {"Int32Centred", [](std::mt19937_64& r) { return Centred(r, kInt32); }, 40},
    {"DoubledArcs", [](std::mt19937_64& r) { return OnArc(r, kDoubled); }, 150},
    {"DoubledCentred", [](std::mt19937_64& r) { return Centred(r, kDoubled); }, 40},
    {"ExactRangeArcs", [](std::mt19937_64& r) { return OnArc(r, kExact / 4); }, 60},
};

class EllipseAgainstReference : public ::testing::TestWithParam<ShapeFamily<Box>> {};

TEST_P(EllipseAgainstReference, OutlineAndFillMatchPixelForPixel) {
    std::mt19937_64 random(20240611);
    for (int i = 0; i < GetParam().count; ++i) {
        ASSERT_TRUE(MatchesReference(GetParam().make(random), {1, 2}));
    }
}

INSTANTIATE_TEST_SUITE_P(Families, EllipseAgainstReference, ::testing::ValuesIn(kBoxFamilies),
                         CaseName<ShapeFamily<Box>>);

TEST(EllipseAgainstReferenceWidePens, MatchAcrossTheRowCacheBoundary) {
    // Pens up to 31 keep their rows in a ring, wider ones work each row out three times.
    std::mt19937_64 random(7);
    for (int i = 0; i < 40; ++i) {
        // Even turns take boxes with sides up to 260, odd ones arcs of ellipses up to 2^35 across,
        // so each pen meets both.
        const Box box = i % 2 == 0 ? Box{Uniform(random, -100, 40), Uniform(random, -100, 30),
                                         Uniform(random, 30, 160), Uniform(random, 20, 150)}
                                   : OnArc(random, kDoubled);
        ASSERT_TRUE(MatchesReference(box, {3, 31, 32, 45}));
    }
}

// Found by search: in each box, row 20 is one whose floating-point half-width comes out one too
// high or one too low, with the row's left end at column 30. The names say where the row lies in
// its box.
const NamedBox kHardRows[] = {
    {"OneTooHighInAFlatBoxBelowItsMiddle",
     {-80897851256332853, -21514189683054404, 984250892387617074, 6611956210467495}},
    {"OneTooHighInAWideBoxAboveItsMiddle",
     {-78439096150278797, -173576413797681915, 1056736568446442738, 530935658145372717}},
    {"OneTooHighInAWideBoxBelowItsMiddle",
     {-75581484165510715, -456725608750441174, 793590339234191230, 127491645525414548}},
    {"OneTooLowInAFlatBoxAtItsMiddle",
     {-46988326693359, -26329375554818220, 561284210658498934, 27310870295315339}},
    {"OneTooLowInATallBoxNearItsTop",
     {-134768208692883538, -89062616148997941, 464982329524902942, 989037563127114434}},
    {"OneTooLowInATallBoxAboveItsMiddle",
     {-11113087784979384, -330048221431700491, 436675286887917954, 628194497141510921}},
};

class EllipseHardRow : public ::testing::TestWithParam<NamedBox> {};

TEST_P(EllipseHardRow, EstimateOffByOneIsCorrected) {
    const EllipseCase drawn(GetParam().box, 1);
    EXPECT_TRUE(drawn.MatchesReference());
    const Surface expected = drawn.Reference();
    // Checks the box itself, through the reference: its row 20 must begin at column 30. A
    // half-width one too high would start the row at 29, one too low at 31.
    EXPECT_EQ(expected.At(29, 20), kBackground);
    EXPECT_NE(expected.At(30, 20), kBackground);
}

INSTANTIATE_TEST_SUITE_P(FoundBySearch, EllipseHardRow, ::testing::ValuesIn(kHardRows),
                         CaseName<NamedBox>);

TEST(EllipseClipping, AViewOfALargerSurfaceSeesTheSamePixels) {
    std::mt19937_64 random(11);
    for (int i = 0; i < 200; ++i) {
        const Box box{Uniform(random, 0, 256), Uniform(random, 0, 192), Uniform(random, 0, 256),
                      Uniform(random, 0, 192)};
        const int pen = static_cast<int>(Uniform(random, 1, 3));
        // The window is centred, with 96 columns and 72 rows on either side, so shapes can
        // overhang it all round. In its coordinates column 100 becomes 4 and column 0 becomes -96.
        ASSERT_TRUE(EllipseCase(box, pen, 256, 192).SeenThroughAWindow(96, 72, kWidth, kHeight));
    }
}

TEST(EllipseTouched, BoundsExactlyTheWrittenPixels) {
    std::mt19937_64 random(5);
    // OffTheSurface belongs here too: when nothing is drawn, the reported box must still equal the
    // changed one.
    for (const ShapeFamily<Box>& family : kBoxFamilies) {
        for (int i = 0; i < 40; ++i) {
            EXPECT_TRUE(EllipseCase(family.make(random), 1).TouchedBoundsTheChangedPixels());
        }
    }
}

using ClampedBox = ClampedShape<Box>;

const ClampedBox kClampedBoxes[] = {
    {"BothCornersAtTheInt64Limits",
     {kInt64Min, kInt64Min, kInt64Max, kInt64Max},
     {-kExact, -kExact, kExact, kExact}},
    {"FarCornerAtInt64Max", {5, 7, kInt64Max, kInt64Max}, {5, 7, kExact, kExact}},
    {"LeftEdgeAtInt64Min", {kInt64Min, 20, 30, 40}, {-kExact, 20, 30, 40}},
};

class EllipseCoordinates : public ::testing::TestWithParam<ClampedBox> {};

// The rasterizer gets the given corners, the reference the clamped ones. Each coordinate is
// clamped by itself, so 5 and 7 stay while the maximum becomes 2^60. Unclamped, a side from one
// limit to the other would be 2^64 - 1, too long for a signed 64-bit difference.
TEST_P(EllipseCoordinates, BeyondTheExactRangeAreClamped) {
    EXPECT_TRUE(EllipseCase(GetParam().given, 1).MatchesReferenceOf(GetParam().clamped));
}

INSTANTIATE_TEST_SUITE_P(Limits, EllipseCoordinates, ::testing::ValuesIn(kClampedBoxes),
                         CaseName<ClampedBox>);

TEST(EllipseLimits, PenWidthsBelowOneCountAsOne) {
    const Box box{4, 4, 30, 20};
    const EllipseCase one(box, 1);
    // The lowest int has no positive counterpart, so code that negated the pen would overflow on
    // it.
    for (const int pen : {0, -3, std::numeric_limits<int>::min()}) {
        EXPECT_TRUE(EllipseCase(box, pen).Matches(one.Drawn()));
    }
}

} // namespace
