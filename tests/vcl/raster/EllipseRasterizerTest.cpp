#include "EllipseRasterizer.h"

#include "Reference.h"
#include "Surface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <utility>

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

struct Box {
    std::int64_t x1;
    std::int64_t y1;
    std::int64_t x2;
    std::int64_t y2;
};

std::string Describe(const Box& box, int pen) {
    return "box (" + std::to_string(box.x1) + ", " + std::to_string(box.y1) + ", " +
           std::to_string(box.x2) + ", " + std::to_string(box.y2) + ") pen " + std::to_string(pen);
}

DeviceRect Draw(PixelBuffer target, const Box& box, int pen) {
    SpanBlitter blitter(target);
    RasterizeEllipse(box.x1, box.y1, box.x2, box.y2, EllipseStyle{pen, kPen, kBrush}, blitter);
    return blitter.Touched();
}

// The rasterizer's picture of box against the reference's picture of expectedAs.
::testing::AssertionResult MatchesReference(const Box& drawnAs, const Box& expectedAs, int pen) {
    Surface drawn(kWidth, kHeight);
    Draw(drawn.Buffer(), drawnAs, pen);
    Surface expected(kWidth, kHeight);
    DrawReferenceEllipse(expected, expectedAs.x1, expectedAs.y1, expectedAs.x2, expectedAs.y2, pen);
    return SamePicture(drawn, expected);
}

// Pictures small enough to check by hand: '#' outline, 'o' fill, '.' untouched.
struct PinnedPicture {
    const char* name;
    Box box;
    int pen;
    int width;
    int height;
    const char* picture;
};

const PinnedPicture kPinnedPictures[] = {
    {"circle in the 10x10 box; its right and bottom edges stay clear",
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
    {"the same circle with a two-pixel pen",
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
    {"a 1x1 box is one outline pixel", {2, 1, 3, 2}, 1, 4, 3, "....\n..#.\n....\n"},
    {"a 2x2 box is all outline", {1, 1, 3, 3}, 1, 4, 4, "....\n.##.\n.##.\n....\n"},
    {"a 1x4 box is a column", {1, 0, 2, 4}, 1, 3, 4, ".#.\n.#.\n.#.\n.#.\n"},
    {"a wide box",
     {0, 0, 12, 5},
     1,
     12,
     5,
     "..########..\n"
     ".#oooooooo#.\n"
     "#oooooooooo#\n"
     ".#oooooooo#.\n"
     "..########..\n"},
    {"a zero-width box draws nothing", {2, 0, 2, 3}, 1, 4, 3, "....\n....\n....\n"},
};

TEST(EllipsePictures, MatchThePinnedPixelMaps) {
    for (const PinnedPicture& pinned : kPinnedPictures) {
        SCOPED_TRACE(pinned.name);
        Surface drawn(pinned.width, pinned.height);
        Draw(drawn.Buffer(), pinned.box, pinned.pen);
        EXPECT_EQ(drawn.Ascii(), pinned.picture);
        EXPECT_TRUE(drawn.FrameIntact());

        Surface reference(pinned.width, pinned.height);
        DrawReferenceEllipse(reference, pinned.box.x1, pinned.box.y1, pinned.box.x2, pinned.box.y2,
                             pinned.pen);
        EXPECT_EQ(reference.Ascii(), pinned.picture);
    }
}

TEST(EllipsePictures, CornerOrderDoesNotMatter) {
    const Box box{3, 2, 40, 29};
    Surface expected(kWidth, kHeight);
    Draw(expected.Buffer(), box, 1);
    const Box orders[] = {{box.x2, box.y1, box.x1, box.y2},
                          {box.x1, box.y2, box.x2, box.y1},
                          {box.x2, box.y2, box.x1, box.y1}};
    for (const Box& order : orders) {
        SCOPED_TRACE(Describe(order, 1));
        Surface drawn(kWidth, kHeight);
        Draw(drawn.Buffer(), order, 1);
        EXPECT_TRUE(SamePicture(drawn, expected));
    }
}

// A family of random boxes, each corner drawn from its own range; fixed seeds keep runs equal.
struct BoxFamily {
    const char* name;
    std::function<Box(std::mt19937_64&)> make;
    int count;
};

std::int64_t Uniform(std::mt19937_64& random, std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
}

// A half-axis between 1 and limit, spread evenly over the powers of two between.
std::int64_t HalfAxis(std::mt19937_64& random, std::int64_t limit) {
    const long double exponent = std::uniform_real_distribution<long double>(
        0.0L, std::log2(static_cast<long double>(limit)))(random);
    return std::clamp<std::int64_t>(std::llround(std::exp2(exponent)), 1, limit);
}

// A box whose inscribed ellipse, with half-axes a and b, passes through a random point near the
// surface, so that an arc of it crosses the surface.
Box OnArc(std::mt19937_64& random, std::int64_t a, std::int64_t b) {
    const long double angle =
        std::uniform_real_distribution<long double>(0.0L, 6.2831853071795864769L)(random);
    const std::int64_t cx = Uniform(random, -10, kWidth + 10) -
                            std::llround(static_cast<long double>(a) * std::cos(angle));
    const std::int64_t cy = Uniform(random, -10, kHeight + 10) -
                            std::llround(static_cast<long double>(b) * std::sin(angle));
    const Box box{cx - a, cy - b, cx + a + Uniform(random, 0, 1), cy + b + Uniform(random, 0, 1)};
    return Uniform(random, 0, 1) == 0 ? box : Box{box.x2, box.y1, box.x1, box.y2};
}

Box OnArc(std::mt19937_64& random, std::int64_t limit) {
    const std::int64_t a = HalfAxis(random, limit);
    return OnArc(random, a, HalfAxis(random, limit));
}

// A box roughly centred on the surface with sides up to twice limit.
Box Centred(std::mt19937_64& random, std::int64_t limit) {
    const std::int64_t half = Uniform(random, limit / 2, limit);
    const std::int64_t cx = Uniform(random, 0, kWidth);
    const std::int64_t cy = Uniform(random, 0, kHeight);
    return {cx - half, cy - Uniform(random, 1, half), cx + half - Uniform(random, 0, 3),
            cy + Uniform(random, 1, half)};
}

constexpr std::int64_t kInt32 = std::int64_t{1} << 31;
constexpr std::int64_t kDoubled = std::int64_t{1} << 34;
constexpr std::int64_t kExact = std::int64_t{1} << 60;

const BoxFamily kBoxFamilies[] = {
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
         const std::int64_t a = halves[Uniform(r, 0, 3)];
         return OnArc(r, a, Uniform(r, 0, 1) == 0 ? a : HalfAxis(r, a));
     },
     200},
    {"OffTheSurface",
     [](std::mt19937_64& r) {
         const std::int64_t x = Uniform(r, -kDoubled, kDoubled);
         const std::int64_t w = Uniform(r, 1, 1000);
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

std::string NameOf(const ::testing::TestParamInfo<BoxFamily>& family) {
    return family.param.name;
}

class EllipseAgainstReference : public ::testing::TestWithParam<BoxFamily> {};

TEST_P(EllipseAgainstReference, OutlineAndFillMatchPixelForPixel) {
    std::mt19937_64 random(20240611);
    for (int i = 0; i < GetParam().count; ++i) {
        const Box box = GetParam().make(random);
        for (const int pen : {1, 2}) {
            SCOPED_TRACE(Describe(box, pen));
            ASSERT_TRUE(MatchesReference(box, box, pen));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, EllipseAgainstReference, ::testing::ValuesIn(kBoxFamilies),
                         NameOf);

TEST(EllipseAgainstReferenceWidePens, MatchAcrossTheRowCacheBoundary) {
    // Pens up to 31 keep their rows in a ring, wider ones work each row out three times.
    std::mt19937_64 random(7);
    for (int i = 0; i < 40; ++i) {
        const Box box = i % 2 == 0 ? Box{Uniform(random, -100, 40), Uniform(random, -100, 30),
                                         Uniform(random, 30, 160), Uniform(random, 20, 150)}
                                   : OnArc(random, kDoubled);
        for (const int pen : {3, 31, 32, 45}) {
            SCOPED_TRACE(Describe(box, pen));
            ASSERT_TRUE(MatchesReference(box, box, pen));
        }
    }
}

TEST(EllipseAgainstReferenceHardRows, EstimatesOffByOneAreCorrected) {
    // Found by search: in each box, row 20 is one whose floating-point half-width comes out one
    // too high (the first three) or one too low, with the row's left end at column 30.
    const Box boxes[] = {
        {-80897851256332853, -21514189683054404, 984250892387617074, 6611956210467495},
        {-78439096150278797, -173576413797681915, 1056736568446442738, 530935658145372717},
        {-75581484165510715, -456725608750441174, 793590339234191230, 127491645525414548},
        {-46988326693359, -26329375554818220, 561284210658498934, 27310870295315339},
        {-134768208692883538, -89062616148997941, 464982329524902942, 989037563127114434},
        {-11113087784979384, -330048221431700491, 436675286887917954, 628194497141510921},
    };
    for (const Box& box : boxes) {
        SCOPED_TRACE(Describe(box, 1));
        EXPECT_TRUE(MatchesReference(box, box, 1));
        Surface expected(kWidth, kHeight);
        DrawReferenceEllipse(expected, box.x1, box.y1, box.x2, box.y2, 1);
        EXPECT_EQ(expected.At(29, 20), kBackground);
        EXPECT_NE(expected.At(30, 20), kBackground);
    }
}

TEST(EllipseClipping, AViewOfALargerSurfaceSeesTheSamePixels) {
    // The same ellipse drawn on a large surface and, shifted, on a window into it: the window
    // must hold exactly the large picture's pixels and nothing may land outside it.
    constexpr int kLeft = 96;
    constexpr int kTop = 72;
    std::mt19937_64 random(11);
    for (int i = 0; i < 200; ++i) {
        const Box box{Uniform(random, 0, 256), Uniform(random, 0, 192), Uniform(random, 0, 256),
                      Uniform(random, 0, 192)};
        const int pen = static_cast<int>(Uniform(random, 1, 3));
        SCOPED_TRACE(Describe(box, pen));
        Surface whole(256, 192);
        Draw(whole.Buffer(), box, pen);
        Surface windowed(256, 192);
        Draw(windowed.View(kLeft, kTop, kWidth, kHeight),
             {box.x1 - kLeft, box.y1 - kTop, box.x2 - kLeft, box.y2 - kTop}, pen);
        ASSERT_TRUE(SamePicture(windowed, whole.Window(kLeft, kTop, kWidth, kHeight)));
    }
}

TEST(EllipseTouched, BoundsExactlyTheWrittenPixels) {
    std::mt19937_64 random(5);
    for (const BoxFamily& family : kBoxFamilies) {
        for (int i = 0; i < 40; ++i) {
            const Box box = family.make(random);
            SCOPED_TRACE(Describe(box, 1));
            Surface drawn(kWidth, kHeight);
            const DeviceRect touched = Draw(drawn.Buffer(), box, 1);
            const DeviceRect changed = drawn.Changed();
            EXPECT_EQ(touched, changed);
        }
    }
}

TEST(EllipseLimits, CoordinatesBeyondTheExactRangeAreClamped) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const std::pair<Box, Box> cases[] = {
        {{kMin, kMin, kMax, kMax}, {-kExact, -kExact, kExact, kExact}},
        {{5, 7, kMax, kMax}, {5, 7, kExact, kExact}},
        {{kMin, 20, 30, 40}, {-kExact, 20, 30, 40}},
    };
    for (const auto& [given, clamped] : cases) {
        SCOPED_TRACE(Describe(given, 1));
        EXPECT_TRUE(MatchesReference(given, clamped, 1));
    }
}

TEST(EllipseLimits, PenWidthsBelowOneCountAsOne) {
    for (const int pen : {0, -3, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(pen);
        Surface drawn(kWidth, kHeight);
        Draw(drawn.Buffer(), {4, 4, 30, 20}, pen);
        Surface expected(kWidth, kHeight);
        Draw(expected.Buffer(), {4, 4, 30, 20}, 1);
        EXPECT_TRUE(SamePicture(drawn, expected));
    }
}

} // namespace
