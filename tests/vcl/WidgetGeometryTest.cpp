// Where a window opens: the fit of its frame to a screen's free area, and the outer bounds that
// Qt's -geometry gives it, from tables of cases.
#include "qt/WidgetGeometry.h"

#include <QMargins>
#include <QRect>
#include <climits>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

// As -geometry writes it, where GoogleTest would print a rectangle's bytes.
static void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.width() << 'x' << rect.height() << (rect.x() < 0 ? "" : "+") << rect.x()
         << (rect.y() < 0 ? "" : "+") << rect.y();
}

namespace {

// Qt's largest widget side, 16777215, as an int: the cases can negate it or add a frame to it
// without leaving int's range.
constexpr int kWidgetMax = QWIDGETSIZE_MAX;

// The cases have no names, so a failure shows the input instead, such as "100x100+600+10 on
// 640x480+0+0".
struct FitCase {
    QRect wanted;
    QRect area;
    QRect fitted;

    friend void PrintTo(const FitCase& c, std::ostream* out) {
        PrintTo(c.wanted, out);
        *out << " on ";
        PrintTo(c.area, out);
    }
};

class FitToAreaTest : public testing::TestWithParam<FitCase> {};

// The exact result comes from the table; the test adds the rule behind all rows, that the fitted
// window lies wholly on the area.
TEST_P(FitToAreaTest, KeepsTheSizeAndMovesJustEnoughThenShrinks) {
    const FitCase& c = GetParam();
    const QRect fitted = FitToArea(c.wanted, c.area);
    EXPECT_EQ(fitted, c.fitted);
    // QRect::contains is false for a null rectangle, so containment is asked only where the wanted
    // window has a size.
    if (!c.wanted.isEmpty()) {
        EXPECT_TRUE(c.area.contains(fitted)) << "the fitted window is not whole on the area";
    }
}

// A window 100 wide fits up to x = 540, as 540 + 100 = 640; the case at 540, 380 sits exactly on
// both far edges.
const QRect kSmall(0, 0, 640, 480);
// A panel of 24 pixels at the top, and a second screen to the right of a first.
const QRect kUnderPanel(0, 24, 800, 576);
// Starts at x = 1920 and ends at 3200, so a fit that took every area to begin at 0 would fail
// here.
const QRect kRightScreen(1920, 0, 1280, 1024);

// Each axis is settled alone: 800 × 50 at 100, 100 is cut to 640 wide and moved to x = 0, but
// keeps its height and y. On the right screen 300 × 200 from 5000, 5000 comes back to 3200 - 300 =
// 2900 and 1024 - 200 = 824.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitToAreaTest,
    testing::Values(
        // Whole on the area already: left as it is, at either edge too.
        FitCase{{10, 10, 100, 100}, kSmall, {10, 10, 100, 100}},
        FitCase{{540, 380, 100, 100}, kSmall, {540, 380, 100, 100}},
        FitCase{kSmall, kSmall, kSmall},
        // Past an edge: moved back just to it, the size kept.
        FitCase{{600, 10, 100, 100}, kSmall, {540, 10, 100, 100}},
        FitCase{{-50, -20, 100, 100}, kSmall, {0, 0, 100, 100}},
        FitCase{{0, 0, 100, 100}, kUnderPanel, {0, 24, 100, 100}},
        FitCase{{0, 0, 300, 200}, kRightScreen, {1920, 0, 300, 200}},
        FitCase{{5000, 5000, 300, 200}, kRightScreen, {2900, 824, 300, 200}},
        // Larger than the area: as large as the area, each way on its own.
        FitCase{{0, 0, 800, 600}, kSmall, kSmall},
        FitCase{{100, 100, 800, 50}, kSmall, {0, 100, 640, 50}},
        FitCase{{20, 30, 1000, 1000}, kUnderPanel, kUnderPanel},
        // The widget limits each way, as a form file may ask for them.
        FitCase{{-kWidgetMax, -kWidgetMax, kWidgetMax, kWidgetMax}, kSmall, kSmall},
        FitCase{{kWidgetMax, kWidgetMax, 100, 100}, kRightScreen, {3100, 924, 100, 100}}));

// The designed rectangle is already the outer one: with nothing asked it comes back unchanged,
// frame or not. Only a requested size is that of the client area and has the frame added.
struct RequestCase {
    const char* name;
    GeometryRequest request;
    QRect designed;
    QMargins frame;
    QRect screen;
    QRect available;
    QRect outer;

    friend void PrintTo(const RequestCase& c, std::ostream* out) { *out << c.name; }
};

class RequestedOuterTest : public testing::TestWithParam<RequestCase> {};

TEST_P(RequestedOuterTest, GivesTheClientSizeAndTheFramesPlace) {
    const RequestCase& c = GetParam();
    // Screen and free area are both rectangles, so swapping them would still compile: the place is
    // counted from the screen, while the size is capped by the free area.
    EXPECT_EQ(RequestedOuter(c.request, c.designed, c.frame, c.screen, c.available), c.outer);
}

// Its corner is the result's corner wherever a case asks for no place, and its size the result's
// size wherever none is asked.
const QRect kDesigned(100, 50, 400, 300);
// Default margins are all zero, so the requested 600 × 400 is the outer size as well.
const QMargins kNoFrame;
// A frame as openbox draws one: thin sides and a title bar.
const QMargins kFrame(2, 20, 2, 2);
const QRect kScreen(0, 0, 1024, 768);
// The screen without its top 24 rows: 24 + 744 = 768. A requested place may still lie in those
// rows, as the case that ends at y = 0 shows.
const QRect kFree(0, 24, 1024, 744);

// No place is given, so the two edge flags have nothing to act on.
GeometryRequest Size(int width, int height) {
    return {width, height, std::nullopt, std::nullopt, false, false};
}

// With a flag set, the offset is the gap between the window's far edge and the screen's: 1024 -
// 400 - 20 = 604 across and 768 - 300 - 30 = 438 down.
GeometryRequest Place(int x, int y, bool fromRight = false, bool fromBottom = false) {
    return {std::nullopt, std::nullopt, x, y, fromRight, fromBottom};
}

// The frame adds 2 + 2 to the width and 20 + 2 to the height, so 600 × 400 becomes 604 × 422. The
// size is settled before the edge is counted: 100 wide becomes 104, then 1024 - 104 = 920. The cap
// applies to the outer size, so 5000 each way ends at 1024 × 744. A side never falls below one
// pixel, whether the design is negative or the free area empty. An offset at the limit puts the
// window far off the screen, and it is not pulled back.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequestedOuterTest,
    testing::Values(
        RequestCase{"NothingAskedKeepsTheDesign", {}, kDesigned, kFrame, kScreen, kFree, kDesigned},
        RequestCase{"TheSizeIsTheClientAreasWithinTheFrame",
                    Size(600, 400),
                    kDesigned,
                    kFrame,
                    kScreen,
                    kFree,
                    {100, 50, 604, 422}},
        RequestCase{"WithoutAFrameTheSizeIsTheOuterOne",
                    Size(600, 400),
                    kDesigned,
                    kNoFrame,
                    kScreen,
                    kFree,
                    {100, 50, 600, 400}},
        RequestCase{"ThePlaceIsTheFramesFromTheScreensCorner",
                    Place(20, 30),
                    kDesigned,
                    kFrame,
                    kScreen,
                    kFree,
                    {20, 30, 400, 300}},
        RequestCase{"AMinusCountsFromTheRightAndBottomEdges",
                    Place(20, 30, true, true),
                    kDesigned,
                    kFrame,
                    kScreen,
                    kFree,
                    {604, 438, 400, 300}},
        RequestCase{"MinusZeroIsFlushWithTheEdge",
                    Place(0, 0, true, true),
                    kDesigned,
                    kFrame,
                    kScreen,
                    kFree,
                    {624, 468, 400, 300}},
        RequestCase{"TheSizeCountsBeforeTheEdgeDoes",
                    GeometryRequest{100, 100, 0, 0, true, false},
                    kDesigned,
                    kFrame,
                    kScreen,
                    kFree,
                    {920, 0, 104, 122}},
        RequestCase{"ASecondScreenIsCountedFromItsOwnCorner",
                    Place(10, 10),
                    kDesigned,
                    kFrame,
                    {1024, 0, 1920, 1080},
                    {1024, 0, 1920, 1080},
                    {1034, 10, 400, 300}},
        RequestCase{"NeverLargerThanTheFreeArea",
                    Size(5000, 5000),
                    kDesigned,
                    kFrame,
                    kScreen,
                    kFree,
                    {100, 50, 1024, 744}},
        RequestCase{"TheLargestSideTheOptionReadsStaysInsideInt",
                    Size(kWidgetMax, kWidgetMax),
                    kDesigned,
                    kFrame,
                    kScreen,
                    kFree,
                    {100, 50, 1024, 744}},
        RequestCase{"AnOffsetAtTheLimitFromTheRight",
                    Place(kWidgetMax, 0, true, false),
                    kDesigned,
                    kFrame,
                    kScreen,
                    kFree,
                    {1024 - 400 - kWidgetMax, 0, 400, 300}},
        RequestCase{"ANegativeDesignedSizeBecomesOnePixel",
                    {},
                    {10, 10, -40, -30},
                    kFrame,
                    kScreen,
                    kFree,
                    {10, 10, 1, 1}},
        RequestCase{"AnEmptyFreeAreaLeavesOnePixel",
                    Size(600, 400),
                    kDesigned,
                    kFrame,
                    kScreen,
                    {},
                    {100, 50, 1, 1}}),
    [](const testing::TestParamInfo<RequestCase>& each) { return std::string(each.param.name); });

} // namespace
