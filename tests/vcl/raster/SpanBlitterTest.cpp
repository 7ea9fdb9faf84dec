#include "SpanBlitter.h"

#include "Surface.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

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
        EXPECT_EQ(blitter.Touched(), c.touched);
    }
}

struct ColumnCase {
    const char* name;
    std::int64_t x;
    std::int64_t y0;
    std::int64_t y1;
    const char* picture; // the 3x4 surface afterwards
    DeviceRect touched;
};

const ColumnCase kColumnCases[] = {
    {"inside", 1, 1, 3, "...\n.#.\n.#.\n...\n", {1, 1, 2, 3}},
    {"clipped above and below", 2, kMin, kMax, "..#\n..#\n..#\n..#\n", {2, 0, 3, 4}},
    {"empty", 0, 2, 2, "...\n...\n...\n...\n", {}},
    {"reversed", 0, 3, 1, "...\n...\n...\n...\n", {}},
    {"left of the surface", -1, 0, 4, "...\n...\n...\n...\n", {}},
    {"right of the surface", 3, 0, 4, "...\n...\n...\n...\n", {}},
    {"below the surface", 1, 4, 9, "...\n...\n...\n...\n", {}},
};

TEST(SpanBlitterFillColumn, ClipsToTheSurfaceAndRecordsWhatItWrote) {
    for (const ColumnCase& c : kColumnCases) {
        SCOPED_TRACE(c.name);
        Surface surface(3, 4);
        SpanBlitter blitter(surface.Buffer());
        blitter.FillColumn(c.x, c.y0, c.y1, kPen);
        EXPECT_EQ(surface.Ascii(), c.picture);
        EXPECT_TRUE(surface.FrameIntact());
        EXPECT_EQ(blitter.Touched(), c.touched);
    }
}

struct FramedCase {
    const char* name;
    std::int64_t y;
    std::int64_t x0;
    std::int64_t x1;
    std::int64_t x2;
    std::int64_t x3;
    const char* row; // row y of the 8-wide surface afterwards
    DeviceRect touched;
};

const FramedCase kFramedCases[] = {
    {"inside", 0, 1, 3, 5, 7, ".##oo##.", {1, 0, 7, 1}},
    {"no middle", 0, 2, 4, 4, 6, "..####..", {2, 0, 6, 1}},
    {"no edges", 0, 2, 2, 6, 6, "..oooo..", {2, 0, 6, 1}},
    {"left edge clipped away", 0, -4, -1, 3, 5, "ooo##...", {0, 0, 5, 1}},
    {"right edge clipped away", 0, 3, 5, 9, 12, "...##ooo", {3, 0, 8, 1}},
    {"only the left edge left", 0, 6, 9, 10, 11, "......##", {6, 0, 8, 1}},
    {"off the surface", 0, -9, -7, -3, 0, "........", {}},
    {"off the rows", 1, 1, 3, 5, 7, "........", {}},
};

TEST(SpanBlitterFillFramed, SplitsOneClippedSpanIntoEdgesAndMiddle) {
    for (const FramedCase& c : kFramedCases) {
        SCOPED_TRACE(c.name);
        Surface surface(8, 1);
        SpanBlitter blitter(surface.Buffer());
        blitter.FillFramed(c.y, c.x0, c.x1, c.x2, c.x3, kPen, kBrush);
        EXPECT_EQ(surface.Ascii(), std::string(c.row) + "\n");
        EXPECT_TRUE(surface.FrameIntact());
        EXPECT_EQ(blitter.Touched(), c.touched);
    }
}

TEST(SpanBlitterFill, RespectsTheStrideOfAView) {
    Surface surface(8, 5);
    SpanBlitter blitter(surface.View(2, 1, 4, 3));
    for (std::int64_t y = -1; y <= 3; ++y) {
        blitter.Fill(y, -1, 5, kBrush);
    }
    EXPECT_EQ(surface.Ascii(), "........\n..oooo..\n..oooo..\n..oooo..\n........\n");
    EXPECT_EQ(blitter.Touched(), (DeviceRect{0, 0, 4, 3}));
}

TEST(SpanBlitterTouched, GrowsOverSpans) {
    Surface surface(10, 10);
    SpanBlitter blitter(surface.Buffer());
    EXPECT_EQ(blitter.Touched(), (DeviceRect{}));
    blitter.Fill(4, 3, 5, kPen);
    blitter.Fill(7, 1, 2, kPen);
    blitter.Fill(2, 8, 20, kPen);
    blitter.Fill(-3, 0, 10, kPen);
    EXPECT_EQ(blitter.Touched(), (DeviceRect{1, 2, 10, 8}));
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
        blitter.FillColumn(0, kMin, kMax, kPen);
        blitter.FillFramed(0, kMin, 0, 1, kMax, kPen, kBrush);
        EXPECT_EQ(pixel, kBackground);
        EXPECT_TRUE(blitter.Target().width == 0 && blitter.Target().height == 0);
        EXPECT_EQ(blitter.Touched(), (DeviceRect{}));
    }
}

} // namespace
