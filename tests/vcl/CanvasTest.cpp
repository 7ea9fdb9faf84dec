// The canvas as figures see it: defaults, normalised boxes, scaling and the damage it reports.
#include "TCanvas.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr std::uint32_t paper = 0xFF123456;
constexpr std::uint32_t black = 0xFF000000;
constexpr std::uint32_t white = 0xFFFFFFFF;

struct Picture {
    explicit Picture(int logicalWidth, int logicalHeight, int scale = 1)
        : width(logicalWidth * scale), height(logicalHeight * scale),
          pixels(static_cast<std::size_t>(this->width * this->height), paper) {
        canvas.Attach({pixels.data(), this->width, this->height, this->width}, scale,
                      [this](const DeviceRect& rect) { damage.push_back(rect); });
    }
    [[nodiscard]] std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
    std::vector<DeviceRect> damage;
    TCanvas canvas;
};

TEST(CanvasTest, StartsWithASolidBlackOnePixelPenAndAWhiteBrush) {
    Picture picture(20, 20);
    EXPECT_EQ(picture.canvas.Pen()->Width, 1);
    picture.canvas.Ellipse(2, 2, 12, 12);
    EXPECT_EQ(picture.At(2, 7), black);  // the outline's left column
    EXPECT_EQ(picture.At(3, 7), white);  // one pixel in: the fill
    EXPECT_EQ(picture.At(11, 7), black); // the right edge X2 - 1
    EXPECT_EQ(picture.At(12, 7), paper); // X2 itself is outside
    EXPECT_EQ(picture.At(7, 12), paper);
}

TEST(CanvasTest, SwappedBoxDrawsTheSameEllipse) {
    Picture straight(30, 30);
    Picture swapped(30, 30);
    straight.canvas.Ellipse(3, 4, 25, 17);
    swapped.canvas.Ellipse(25, 17, 3, 4);
    EXPECT_EQ(straight.pixels, swapped.pixels);
}

TEST(CanvasTest, EmptyBoxesAndShapesOffTheSurfaceDrawNothingAndReportNoDamage) {
    Picture picture(20, 20);
    const std::vector<std::uint32_t> blank = picture.pixels;
    picture.canvas.Ellipse(5, 5, 5, 5);
    picture.canvas.Ellipse(5, 5, 15, 5);
    picture.canvas.Ellipse(INT_MIN, INT_MIN, INT_MIN + 1000, INT_MIN + 1000);
    picture.canvas.Ellipse(INT_MAX - 10, 0, INT_MAX, 10);
    picture.canvas.MoveTo(INT_MIN, -5);
    picture.canvas.LineTo(INT_MAX, -5);
    picture.canvas.MoveTo(7, 7);
    picture.canvas.LineTo(7, 7);
    EXPECT_EQ(picture.pixels, blank);
    EXPECT_TRUE(picture.damage.empty());
}

TEST(CanvasTest, LineStopsBeforeItsEndAndMovesThePen) {
    Picture picture(20, 20);
    picture.canvas.MoveTo(2, 3);
    picture.canvas.LineTo(8, 3);
    picture.canvas.LineTo(8, 9);
    for (int x = 2; x < 8; ++x) {
        EXPECT_EQ(picture.At(x, 3), black) << x;
    }
    for (int y = 3; y < 9; ++y) {
        EXPECT_EQ(picture.At(8, y), black) << y;
    }
    EXPECT_EQ(picture.At(8, 9), paper);
    ASSERT_EQ(picture.damage.size(), 2U);
    EXPECT_EQ(picture.damage[0].left, 2);
    EXPECT_EQ(picture.damage[0].right, 8);
}

TEST(CanvasTest, ReportsExactlyTheTouchedPixels) {
    Picture picture(40, 40);
    picture.canvas.Ellipse(30, 30, 50, 50); // partly off the surface
    ASSERT_EQ(picture.damage.size(), 1U);
    const DeviceRect rect = picture.damage[0];
    EXPECT_EQ((std::array{rect.left, rect.top, rect.right, rect.bottom}),
              (std::array{30, 30, 40, 40}));
}

TEST(CanvasTest, AtScaleTwoTheBoxDoublesAndThePenIsTwoDevicePixelsWide) {
    Picture once(20, 20);
    Picture twice(20, 20, 2);
    once.canvas.Ellipse(2, 2, 12, 12);
    twice.canvas.Ellipse(2, 2, 12, 12);
    EXPECT_EQ(twice.At(4, 14), black);
    EXPECT_EQ(twice.At(5, 14), black);
    EXPECT_EQ(twice.At(6, 14), white);
    EXPECT_EQ(twice.At(23, 14), black);
    EXPECT_EQ(twice.At(24, 14), paper);
    int acrossOnce = 0;
    int acrossTwice = 0;
    for (int x = 0; x < 40; ++x) {
        acrossOnce += x < 20 && once.At(x, 7) != paper ? 1 : 0;
        acrossTwice += twice.At(x, 14) != paper ? 1 : 0;
    }
    EXPECT_EQ(acrossTwice, 2 * acrossOnce);
}

} // namespace
