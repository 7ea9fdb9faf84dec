// Clipping to a few rectangles: how they become bands, and that every shape drawn through them
// keeps exactly the unclipped pixels inside them, with its damage.
#include "ClipBands.h"
#include "RasterCase.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The bands as text: "top-bottom:left-right,left-right;" for each band.
std::string Described(const ClipBands& clip) {
    std::ostringstream out;
    for (const ClipBands::Band& band : clip.Bands()) {
        out << band.top << '-' << band.bottom << ':';
        for (std::size_t c = 0; c < band.count; ++c) {
            out << (c > 0 ? "," : "") << band.columns[c].left << '-' << band.columns[c].right;
        }
        out << ';';
    }
    return out.str();
}

struct BandCase {
    const char* name;
    std::vector<DeviceRect> rects; // on a surface of kWidth by kHeight
    const char* bands;
    DeviceRect bounds;

    friend void PrintTo(const BandCase& c, std::ostream* out) { *out << c.name; }
};

const BandCase kBandCases[] = {
    {"NoneIsNothing", {}, "", {}},
    {"OneRectangle", {{3, 4, 10, 9}}, "4-9:3-10;", {3, 4, 10, 9}},
    // The strips a resize exposes: the right one and the bottom one meet in one span of rows.
    {"TheStripsOfAGrownSurface",
     {{56, 0, 64, 48}, {0, 40, 56, 48}},
     "0-40:56-64;40-48:0-64;",
     {0, 0, 64, 48}},
    {"SideBySideRowsApart",
     {{0, 0, 10, 5}, {20, 10, 30, 15}},
     "0-5:0-10;10-15:20-30;",
     {0, 0, 30, 15}},
    {"SameRowsApartInColumns", {{0, 2, 10, 6}, {20, 2, 30, 6}}, "2-6:0-10,20-30;", {0, 2, 30, 6}},
    {"Overlapping",
     {{0, 0, 10, 10}, {5, 5, 15, 15}},
     "0-5:0-10;5-10:0-15;10-15:5-15;",
     {0, 0, 15, 15}},
    {"OneInsideTheOther", {{0, 0, 20, 20}, {5, 5, 10, 10}}, "0-20:0-20;", {0, 0, 20, 20}},
    {"CutToTheSurface", {{-5, -5, 10, 100}}, "0-48:0-10;", {0, 0, 10, 48}},
    {"EmptyAndOffTheSurfaceAreDropped", {{5, 5, 5, 9}, {70, 0, 80, 10}}, "", {}},
};

class ClipBandsFromRects : public ::testing::TestWithParam<BandCase> {};

TEST_P(ClipBandsFromRects, JoinWhatTouchesAndKeepTheRestApart) {
    const BandCase& c = GetParam();
    const ClipBands clip(kWidth, kHeight, c.rects);
    EXPECT_EQ(Described(clip), c.bands);
    EXPECT_EQ(clip.Bounds(), c.bounds);
}

INSTANTIATE_TEST_SUITE_P(Rects, ClipBandsFromRects, ::testing::ValuesIn(kBandCases),
                         CaseName<BandCase>);

TEST(ClipBandsHolds, OnlyBoxesWhoseEveryPixelMayChange) {
    const std::vector<DeviceRect> strips{{56, 0, 64, 48}, {0, 40, 56, 48}};
    const ClipBands clip(kWidth, kHeight, strips);
    EXPECT_TRUE(clip.Holds(58, 10, 62, 45));  // down the right strip into the bottom rows
    EXPECT_TRUE(clip.Holds(10, 41, 60, 47));  // along the bottom rows, across both strips
    EXPECT_FALSE(clip.Holds(50, 10, 60, 20)); // partly in the kept part
    EXPECT_FALSE(clip.Holds(58, 45, 62, 50)); // below the surface
    const std::vector<DeviceRect> apart{{0, 0, 10, 5}, {0, 10, 10, 15}};
    EXPECT_FALSE(ClipBands(kWidth, kHeight, apart).Holds(2, 2, 4, 12)); // across the gap
}

// Clips that a shape must be seen through unchanged, on the 64 by 48 test surface.
const std::vector<std::vector<DeviceRect>> kClips{
    {{56, 0, 64, 48}, {0, 40, 56, 48}}, // a grown surface's strips
    {{20, 10, 37, 30}},                 // an undone figure's box
    {{0, 0, 10, 48}, {30, 0, 40, 48}},  // two columns apart
    {{5, 5, 30, 30}, {20, 20, 50, 40}}, // overlapping boxes
};

TEST(ClipThroughRects, EllipsesKeepTheirPixelsInsideAndNoneOutside) {
    std::mt19937_64 random(31);
    for (int i = 0; i < 300; ++i) {
        const Box box{Uniform(random, -20, kWidth + 20), Uniform(random, -20, kHeight + 20),
                      Uniform(random, -20, kWidth + 20), Uniform(random, -20, kHeight + 20)};
        const int pen = static_cast<int>(Uniform(random, 1, 4));
        const RasterCase<Box> drawn(box, pen);
        for (const auto& clip : kClips) {
            ASSERT_TRUE(drawn.SeenThroughClip(clip));
        }
    }
}

TEST(ClipThroughRects, LinesKeepTheirPixelsInsideAndNoneOutside) {
    std::mt19937_64 random(37);
    for (int i = 0; i < 300; ++i) {
        const Segment line{Uniform(random, -30, kWidth + 30), Uniform(random, -30, kHeight + 30),
                           Uniform(random, -30, kWidth + 30), Uniform(random, -30, kHeight + 30)};
        // Narrow pens go run by run, pens wider than 8 row by row.
        const int pen = i % 5 == 0 ? static_cast<int>(Uniform(random, 9, 14))
                                   : static_cast<int>(Uniform(random, 1, 3));
        const RasterCase<Segment> drawn(line, pen);
        for (const auto& clip : kClips) {
            ASSERT_TRUE(drawn.SeenThroughClip(clip));
        }
    }
}

TEST(ClipThroughRects, LargeEllipsesKeepTheirPixelsInsideAndNoneOutside) {
    // Boxes beyond the row tables' size take the rows' own path through the clip.
    std::mt19937_64 random(41);
    for (int i = 0; i < 60; ++i) {
        const std::int64_t half = Uniform(random, 130, 5000);
        const std::int64_t cx = Uniform(random, -half, kWidth + half);
        const std::int64_t cy = Uniform(random, 0, kHeight);
        const Box box{cx - half, cy - half, cx + half, cy + half - Uniform(random, 0, 3)};
        const RasterCase<Box> drawn(box, static_cast<int>(Uniform(random, 1, 3)));
        for (const auto& clip : kClips) {
            ASSERT_TRUE(drawn.SeenThroughClip(clip));
        }
    }
}

} // namespace
