#include "LineRasterizer.h"

#include "Reference.h"
#include "Surface.h"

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

struct Segment {
    std::int64_t x0;
    std::int64_t y0;
    std::int64_t x1;
    std::int64_t y1;
};

std::string Describe(const Segment& line, int pen) {
    return "line (" + std::to_string(line.x0) + ", " + std::to_string(line.y0) + ") to (" +
           std::to_string(line.x1) + ", " + std::to_string(line.y1) + ") pen " +
           std::to_string(pen);
}

DeviceRect Draw(PixelBuffer target, const Segment& line, int pen) {
    SpanBlitter blitter(target);
    RasterizeLine(line.x0, line.y0, line.x1, line.y1, pen, kPen, blitter);
    return blitter.Touched();
}

// The rasterizer's picture of segment against the reference's picture of expectedAs.
::testing::AssertionResult MatchesReference(const Segment& drawnAs, const Segment& expectedAs,
                                            int pen) {
    Surface drawn(kWidth, kHeight);
    Draw(drawn.Buffer(), drawnAs, pen);
    Surface expected(kWidth, kHeight);
    DrawReferenceLine(expected, expectedAs.x0, expectedAs.y0, expectedAs.x1, expectedAs.y1, pen);
    return SamePicture(drawn, expected);
}

// Pictures small enough to check by hand: '#' the line, '.' untouched.
struct PinnedPicture {
    const char* name;
    Segment line;
    int pen;
    int width;
    int height;
    const char* picture;
};

const PinnedPicture kPinnedPictures[] = {
    {"horizontal, without its end point", {1, 1, 6, 1}, 1, 8, 3, "........\n.#####..\n........\n"},
    {"vertical, without its end point", {2, 0, 2, 4}, 1, 4, 5, "..#.\n..#.\n..#.\n..#.\n....\n"},
    {"diagonal", {0, 0, 4, 4}, 1, 5, 5, "#....\n.#...\n..#..\n...#.\n.....\n"},
    {"a tie at step 2 rounds away from the start", {0, 0, 4, 1}, 1, 5, 2, "##...\n..##.\n"},
    {"the same tie from the other end", {4, 1, 0, 0}, 1, 5, 2, ".##..\n...##\n"},
    {"leftward and upward", {5, 2, 0, 0}, 1, 6, 3, ".#....\n..##..\n....##\n"},
    {"steep", {1, 0, 2, 5}, 1, 4, 5, ".#..\n.#..\n.#..\n..#.\n..#.\n"},
    {"each pixel a 2x2 square",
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
    {"length zero draws nothing", {3, 1, 3, 1}, 1, 5, 3, ".....\n.....\n.....\n"},
};

TEST(LinePictures, MatchThePinnedPixelMaps) {
    for (const PinnedPicture& pinned : kPinnedPictures) {
        SCOPED_TRACE(pinned.name);
        Surface drawn(pinned.width, pinned.height);
        Draw(drawn.Buffer(), pinned.line, pinned.pen);
        EXPECT_EQ(drawn.Ascii(), pinned.picture);
        EXPECT_TRUE(drawn.FrameIntact());

        Surface reference(pinned.width, pinned.height);
        DrawReferenceLine(reference, pinned.line.x0, pinned.line.y0, pinned.line.x1, pinned.line.y1,
                          pinned.pen);
        EXPECT_EQ(reference.Ascii(), pinned.picture);
    }
}

std::int64_t Uniform(std::mt19937_64& random, std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
}

// A line through a point near the surface with both ends up to limit away, at a random slope.
Segment Through(std::mt19937_64& random, std::int64_t limit) {
    const std::int64_t ax = Uniform(random, -10, kWidth + 10);
    const std::int64_t ay = Uniform(random, -10, kHeight + 10);
    const std::int64_t major = Uniform(random, 1, limit);
    // A slope of p / q with small p and q gives exact ties; a random minor reach gives any.
    const std::int64_t q = Uniform(random, 1, 16);
    const std::int64_t minor = Uniform(random, 0, 1) == 0 ? major / q * Uniform(random, -q, q)
                                                          : Uniform(random, -major, major);
    const std::int64_t fx = Uniform(random, 0, 1) == 0 ? major : minor;
    const std::int64_t fy = fx == major ? minor : major;
    return {ax - fx, ay - fy, ax + fx + Uniform(random, -2, 2), ay + fy + Uniform(random, -2, 2)};
}

struct LineFamily {
    const char* name;
    std::function<Segment(std::mt19937_64&)> make;
    int count;
};

constexpr std::int64_t kInt32 = std::int64_t{1} << 31;
constexpr std::int64_t kDoubled = std::int64_t{1} << 33;
constexpr std::int64_t kExact = std::int64_t{1} << 60;

const LineFamily kLineFamilies[] = {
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

std::string NameOf(const ::testing::TestParamInfo<LineFamily>& family) {
    return family.param.name;
}

class LineAgainstReference : public ::testing::TestWithParam<LineFamily> {};

TEST_P(LineAgainstReference, MatchesPixelForPixel) {
    std::mt19937_64 random(20240612);
    for (int i = 0; i < GetParam().count; ++i) {
        const Segment line = GetParam().make(random);
        for (const int pen : {1, 2, 5, 12}) {
            SCOPED_TRACE(Describe(line, pen));
            ASSERT_TRUE(MatchesReference(line, line, pen));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, LineAgainstReference, ::testing::ValuesIn(kLineFamilies),
                         NameOf);

TEST(LineAgainstReferenceAtLimits, NamedLongLinesMatch) {
    const Segment lines[] = {
        {-kInt32, -kInt32, kInt32 - 1, kInt32 - 1},
        {kInt32 - 1, kInt32 - 1, -kInt32, -kInt32},
        {-kInt32, kInt32 - 1, kInt32 - 1, -kInt32},
        {-kDoubled, 5, kDoubled, 7},
        {kDoubled, 7, -kDoubled, 5},
        {30, -kDoubled, 31, kDoubled},
        {-kDoubled, -kDoubled + 1, kDoubled, kDoubled},
        {-kExact, -kExact, kExact, kExact},
    };
    for (const Segment& line : lines) {
        for (const int pen : {1, 2}) {
            SCOPED_TRACE(Describe(line, pen));
            EXPECT_TRUE(MatchesReference(line, line, pen));
        }
    }
}

TEST(LineClipping, AViewOfALargerSurfaceSeesTheSamePixels) {
    // The same line drawn on a large surface and, shifted, on a window into it: the window
    // must hold exactly the large picture's pixels and nothing may land outside it.
    constexpr int kLeft = 96;
    constexpr int kTop = 72;
    std::mt19937_64 random(13);
    for (int i = 0; i < 400; ++i) {
        const Segment line{Uniform(random, -10, 266), Uniform(random, -10, 202),
                           Uniform(random, -10, 266), Uniform(random, -10, 202)};
        const int pen = i % 4 == 3 ? 10 : static_cast<int>(Uniform(random, 1, 3));
        SCOPED_TRACE(Describe(line, pen));
        Surface whole(256, 192);
        Draw(whole.Buffer(), line, pen);
        Surface windowed(256, 192);
        Draw(windowed.View(kLeft, kTop, kWidth, kHeight),
             {line.x0 - kLeft, line.y0 - kTop, line.x1 - kLeft, line.y1 - kTop}, pen);
        ASSERT_TRUE(SamePicture(windowed, whole.Window(kLeft, kTop, kWidth, kHeight)));
    }
}

TEST(LineTouched, BoundsExactlyTheWrittenPixels) {
    std::mt19937_64 random(17);
    for (const LineFamily& family : kLineFamilies) {
        for (int i = 0; i < 40; ++i) {
            const Segment line = family.make(random);
            const int pen = static_cast<int>(Uniform(random, 1, 3));
            SCOPED_TRACE(Describe(line, pen));
            Surface drawn(kWidth, kHeight);
            const DeviceRect touched = Draw(drawn.Buffer(), line, pen);
            const DeviceRect changed = drawn.Changed();
            EXPECT_EQ(touched, changed);
        }
    }
}

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

TEST(LineLimits, CoordinatesBeyondTheExactRangeAreClamped) {
    const std::pair<Segment, Segment> cases[] = {
        {{kMin, kMin, kMax, kMax}, {-kExact, -kExact, kExact, kExact}},
        {{kMax, 3, kMin, 3}, {kExact, 3, -kExact, 3}},
        {{10, kMin, 10, kMax}, {10, -kExact, 10, kExact}},
        {{kMin, 20, kMax, 21}, {-kExact, 20, kExact, 21}},
    };
    for (const auto& [given, clamped] : cases) {
        SCOPED_TRACE(Describe(given, 1));
        EXPECT_TRUE(MatchesReference(given, clamped, 1));
    }
}

TEST(LineLimits, AHugePenCoversEverythingFromTheLineOn) {
    // Squares 2^31 - 1 pixels across, stamped along lines that cross the whole surface.
    const std::pair<Segment, DeviceRect> cases[] = {
        {{kMin, kMin, kMax, kMax}, {0, 0, kWidth, kHeight}},
        {{kMax, 3, kMin, 3}, {0, 3, kWidth, kHeight}},
        {{10, kMin, 10, kMax}, {10, 0, kWidth, kHeight}},
    };
    for (const auto& [line, covered] : cases) {
        SCOPED_TRACE(Describe(line, std::numeric_limits<int>::max()));
        Surface drawn(kWidth, kHeight);
        Draw(drawn.Buffer(), line, std::numeric_limits<int>::max());
        Surface expected(kWidth, kHeight);
        for (int y = covered.top; y < covered.bottom; ++y) {
            for (int x = covered.left; x < covered.right; ++x) {
                expected.Set(x, y, kPen);
            }
        }
        EXPECT_TRUE(SamePicture(drawn, expected));
    }
}

TEST(LineLimits, PenWidthsBelowOneCountAsOne) {
    for (const int pen : {0, -3, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(pen);
        Surface drawn(kWidth, kHeight);
        Draw(drawn.Buffer(), {4, 4, 50, 20}, pen);
        Surface expected(kWidth, kHeight);
        Draw(expected.Buffer(), {4, 4, 50, 20}, 1);
        EXPECT_TRUE(SamePicture(drawn, expected));
    }
}

} // namespace
