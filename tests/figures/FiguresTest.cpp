// The exact canvas calls of each figure, from tables of cases.
#include "Figures.h"

#include "PixelCanvas.h"
#include "RecordingCanvas.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

std::vector<CanvasCall> Record(CShape& shape) {
    RecordingCanvas canvas;
    shape.Draw(&canvas);
    return canvas.calls;
}

// Parameterised cases are named for what they show rather than by index.
template <typename Case> std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

TEST(CShapeTest, BaseDrawsNothing) {
    CShape shape(3, 4);
    EXPECT_TRUE(Record(shape).empty());
}

// The form owns its figures through the base, so destroying one must reach the figure's own
// destructor.
static_assert(std::has_virtual_destructor_v<CShape>);

struct CircleCase {
    const char* name;
    int x, y, size;
    CanvasCall expected;

    friend void PrintTo(const CircleCase& c, std::ostream* out) {
        *out << "CCircle(" << c.x << ", " << c.y << ", " << c.size << ")";
    }
};

class CircleTest : public testing::TestWithParam<CircleCase> {};

TEST_P(CircleTest, DrawsOneEllipseOfHalfTheSize) {
    const CircleCase& c = GetParam();
    CCircle circle(c.x, c.y, c.size);
    EXPECT_EQ(Record(circle), std::vector<CanvasCall>{c.expected});
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CircleTest,
    testing::Values(
        CircleCase{"EvenSize", 100, 100, 10, Ellipse(95, 95, 105, 105)},
        CircleCase{"OddSizeRoundsTowardZero", 100, 100, 11, Ellipse(95, 95, 105, 105)},
        CircleCase{"NegativeSizeSwapsCorners", 100, 100, -11, Ellipse(105, 105, 95, 95)},
        CircleCase{"ZeroSizeIsAPoint", 7, 9, 0, Ellipse(7, 9, 7, 9)},
        CircleCase{"SizeOneIsAPoint", 7, 9, 1, Ellipse(7, 9, 7, 9)},
        CircleCase{"NegativeCentre", -20, -30, 4, Ellipse(-22, -32, -18, -28)},
        // Saturated into the 32-bit range rather than overflowing.
        CircleCase{"IntMaxSizeSaturates", INT_MAX, INT_MIN, INT_MAX,
                   Ellipse(INT_MAX - INT_MAX / 2, INT_MIN, INT_MAX, INT_MIN + INT_MAX / 2)},
        CircleCase{"IntMinSizeSaturates", INT_MIN, INT_MAX, INT_MIN,
                   Ellipse(INT_MIN - INT_MIN / 2, INT_MAX, INT_MIN, INT_MAX + INT_MIN / 2)}),
    CaseName<CircleCase>);

struct ForkCase {
    const char* name;
    int x, y, size, length;
    std::vector<CanvasCall> expected;

    friend void PrintTo(const ForkCase& c, std::ostream* out) {
        *out << "CCLC(" << c.x << ", " << c.y << ", " << c.size << ", " << c.length << ")";
    }
};

// The right arm and its circle, then the left arm and its circle.
std::vector<CanvasCall> Fork(int x, int y, int dx, int endY, int r) {
    return {
        MoveTo(x, y), LineTo(x + dx, endY), Ellipse(x + dx - r, endY - r, x + dx + r, endY + r),
        MoveTo(x, y), LineTo(x - dx, endY), Ellipse(x - dx - r, endY - r, x - dx + r, endY + r)};
}

class ForkTest : public testing::TestWithParam<ForkCase> {};

TEST_P(ForkTest, DrawsBothArmsAndTheirCirclesInOrder) {
    const ForkCase& c = GetParam();
    CCLC fork(c.x, c.y, c.size, c.length);
    EXPECT_EQ(Record(fork), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ForkTest,
    testing::Values(
        ForkCase{"Worked10", 100, 100, 10, 10, Fork(100, 100, 2, 109, 5)},
        ForkCase{"Worked100", 200, 50, 10, 100, Fork(200, 50, 25, 146, 5)},
        ForkCase{"Length920", 0, 0, 10, 920, Fork(0, 0, 237, 888, 5)},
        // The arm is a hair under a whole unit here, so it tells the half-angle's
        // order of operations from any other order: one unit in the last place.
        ForkCase{"ArmJustUnderAWholeUnit", 0, 0, 10, 133596460, Fork(0, 0, 34560180, 129048859, 5)},
        ForkCase{"NegativeLengthPointsUp", 100, 100, 10, -10, Fork(100, 100, -2, 90, 5)},
        ForkCase{"SumTruncatedAsAWhole", 0, 7, 10, -6, Fork(0, 7, -1, 1, 5)},
        ForkCase{"ZeroLength", 50, 60, 10, 0, Fork(50, 60, 0, 60, 5)},
        ForkCase{"SizeOneIsAPoint", 50, 60, 1, 10, Fork(50, 60, 2, 69, 0)},
        ForkCase{"NegativeSize", 100, 100, -11, 10, Fork(100, 100, 2, 109, -5)}),
    CaseName<ForkCase>);

// At the limits every argument is the 64-bit result clamped into 32 bits.
TEST(CCLCTest, ExtremeSettingsSaturateEveryArgument) {
    const auto clamp = [](double v) {
        return static_cast<int>(std::fmax(INT_MIN, std::fmin(INT_MAX, v)));
    };
    const double h = 30 * 0.5 / 180 * 3.14;
    for (const int x : {INT_MIN, 0, INT_MAX}) {
        for (const int y : {INT_MIN, 0, INT_MAX}) {
            for (const int size : {INT_MIN, INT_MAX}) {
                for (const int length : {INT_MIN, INT_MAX}) {
                    CCLC fork(x, y, size, length);
                    const auto calls = Record(fork);
                    ASSERT_EQ(calls.size(), 6U);
                    const double endY = std::trunc(std::cos(h) * length + y);
                    const double dx = std::trunc(std::sin(h) * length);
                    const int half = size / 2; // truncated toward zero first
                    const double r = half;
                    EXPECT_EQ(calls[1], LineTo(clamp(x + dx), clamp(endY)));
                    EXPECT_EQ(calls[2], Ellipse(clamp(x + dx - r), clamp(endY - r),
                                                clamp(x + dx + r), clamp(endY + r)));
                    EXPECT_EQ(calls[4], LineTo(clamp(x - dx), clamp(endY)));
                    EXPECT_EQ(calls[5], Ellipse(clamp(x - dx - r), clamp(endY - r),
                                                clamp(x - dx + r), clamp(endY + r)));
                    // The box of what it draws holds every box it draws, within 32 bits.
                    const TRect box = fork.Bounds();
                    for (const std::size_t i : {2U, 5U}) {
                        const CanvasCall& e = calls[i];
                        if (e.a != e.c && e.b != e.d) {
                            EXPECT_LE(box.Left, std::min(e.a, e.c));
                            EXPECT_GE(box.Right, std::max(e.a, e.c));
                            EXPECT_LE(box.Top, std::min(e.b, e.d));
                            EXPECT_GE(box.Bottom, std::max(e.b, e.d));
                        }
                    }
                }
            }
        }
    }
}

struct BoundsCase {
    const char* name;
    std::shared_ptr<CShape> figure;
};

void PrintTo(const BoundsCase& c, std::ostream* out) {
    *out << c.name;
}

class BoundsTest : public testing::TestWithParam<BoundsCase> {};

// Every device pixel a figure changes, at whole and fractional scales, lies in a client pixel of
// its bounds: the box that undo draws again once the figure is gone.
TEST_P(BoundsTest, HoldEveryPixelTheFigureDrawsAtEveryScale) {
    CShape& figure = *GetParam().figure;
    const TRect box = figure.Bounds();
    for (const double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        SCOPED_TRACE("at a scale of " + std::to_string(ratio));
        constexpr int kSize = 400;
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kSize) * kSize, 0);
        const DeviceScale scale = DeviceScale::FromRatio(ratio);
        PixelCanvas canvas;
        canvas.Attach({pixels.data(), kSize, kSize, kSize}, scale);
        figure.Draw(&canvas);
        int drawn = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (pixels[static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)] ==
                    0) {
                    continue;
                }
                ++drawn;
                const std::int64_t cx = scale.ClientOf(x);
                const std::int64_t cy = scale.ClientOf(y);
                ASSERT_TRUE(cx >= box.Left && cx < box.Right && cy >= box.Top && cy < box.Bottom)
                    << "device pixel (" << x << ", " << y << ") in client pixel (" << cx << ", "
                    << cy << ") outside " << box.Left << ", " << box.Top << ", " << box.Right
                    << ", " << box.Bottom;
            }
        }
        EXPECT_GT(drawn, 0);
    }
}

// Anchors on even and odd pixels, arms that run down, up and straight, circles cut by the
// surface's edge.
INSTANTIATE_TEST_SUITE_P(
    Figures, BoundsTest,
    testing::Values(BoundsCase{"Circle", std::make_shared<CCircle>(50, 60, 10)},
                    BoundsCase{"OddCircle", std::make_shared<CCircle>(51, 61, 11)},
                    BoundsCase{"NegativeSizeCircle", std::make_shared<CCircle>(40, 40, -9)},
                    BoundsCase{"CircleOverTheEdge", std::make_shared<CCircle>(-3, 2, 30)},
                    BoundsCase{"ForkDown", std::make_shared<CCLC>(60, 20, 10, 50)},
                    BoundsCase{"ForkUp", std::make_shared<CCLC>(60, 120, 10, -50)},
                    BoundsCase{"ForkUpOdd", std::make_shared<CCLC>(61, 121, 7, -33)},
                    BoundsCase{"ForkUpright", std::make_shared<CCLC>(80, 80, 10, 1)},
                    BoundsCase{"ForkUprightUp", std::make_shared<CCLC>(81, 81, 4, -1)},
                    BoundsCase{"ForkOfPoints", std::make_shared<CCLC>(70, 70, 1, 40)},
                    BoundsCase{"ForkOverTheEdge", std::make_shared<CCLC>(2, 3, 20, -30)}),
    CaseName<BoundsCase>);

} // namespace
