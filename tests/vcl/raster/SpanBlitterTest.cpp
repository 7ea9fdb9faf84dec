#include "SpanBlitter.h"
#include "Surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

bool SameRect(const DeviceRect& a, const DeviceRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct FillCase {
    const char* name;
    std::int64_t y;
    std::int64_t x0;
    std::int64_t x1;
    const char* picture; // the 6x3 surface afterwards
    DeviceRect touched;
};

const FillCase kFillCases[] = {
    {"inside", 1, 2, 5, "......\n..###.\n......\n", {2, 1, 5, 2}},
    {"one pixel", 0, 5, 6, ".....#\n......\n......\n", {5, 0, 6, 1}},
    {"clipped on the left", 2, -4, 2, "......\n......\n##....\n", {0, 2, 2, 3}},
    {"clipped on the right", 2, 4, 9, "......\n......\n....##\n", {4, 2, 6, 3}},
    {"clipped on both sides", 1, kMin, kMax, "......\n######\n......\n", {0, 1, 6, 2}},
    {"empty", 1, 3, 3, "......\n......\n......\n", {}},
    {"reversed", 1, 4, 2, "......\n......\n......\n", {}},
    {"left of the surface", 1, -5, 0, "......\n......\n......\n", {}},
    {"right of the surface", 1, 6, 10, "......\n......\n......\n", {}},
    {"above the surface", -1, 0, 6, "......\n......\n......\n", {}},
    {"below the surface", 3, 0, 6, "......\n......\n......\n", {}},
    {"far rows", kMin, 0, 6, "......\n......\n......\n", {}},
};

TEST(SpanBlitterFill, ClipsToTheSurfaceAndRecordsWhatItWrote) {
    for (const FillCase& c : kFillCases) {
        SCOPED_TRACE(c.name);
        Surface surface(6, 3);
        SpanBlitter blitter(surface.Buffer());
        blitter.Fill(c.y, c.x0, c.x1, kPen);
        EXPECT_EQ(surface.Ascii(), c.picture);
        EXPECT_TRUE(surface.FrameIntact());
        EXPECT_TRUE(SameRect(blitter.Touched(), c.touched));
    }
}

TEST(SpanBlitterFill, RespectsTheStrideOfAView) {
    Surface surface(8, 5);
    SpanBlitter blitter(surface.View(2, 1, 4, 3));
    for (std::int64_t y = -1; y <= 3; ++y) {
        blitter.Fill(y, -1, 5, kBrush);
    }
    EXPECT_EQ(surface.Ascii(), "........\n..oooo..\n..oooo..\n..oooo..\n........\n");
    EXPECT_TRUE(SameRect(blitter.Touched(), {0, 0, 4, 3}));
}

TEST(SpanBlitterTouched, GrowsOverSpansUntilReset) {
    Surface surface(10, 10);
    SpanBlitter blitter(surface.Buffer());
    EXPECT_TRUE(SameRect(blitter.Touched(), {}));
    blitter.Fill(4, 3, 5, kPen);
    blitter.Fill(7, 1, 2, kPen);
    blitter.Fill(2, 8, 20, kPen);
    blitter.Fill(-3, 0, 10, kPen);
    EXPECT_TRUE(SameRect(blitter.Touched(), {1, 2, 10, 8}));

    blitter.ResetTouched();
    EXPECT_TRUE(SameRect(blitter.Touched(), {}));
    blitter.Fill(5, 6, 7, kPen);
    EXPECT_TRUE(SameRect(blitter.Touched(), {6, 5, 7, 6}));
}

TEST(SpanBlitterTarget, AnUnwritableTargetIsAnEmptySurface) {
    std::uint32_t pixel = kBackground;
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
        EXPECT_EQ(pixel, kBackground);
        EXPECT_TRUE(blitter.Target().width == 0 && blitter.Target().height == 0);
        EXPECT_TRUE(SameRect(blitter.Touched(), {}));
    }
}

} // namespace
