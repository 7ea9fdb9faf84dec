// The canvas as figures see it: defaults, normalised boxes, scaling and the damage it reports.
#include "PixelCanvas.h"
#include "Reference.h"
#include "Surface.h"
#include "TCanvas.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::uint32_t paper = 0xFF123456;
constexpr std::uint32_t black = 0xFF000000;
constexpr std::uint32_t white = 0xFFFFFFFF;

struct Picture {
    explicit Picture(int logicalWidth, int logicalHeight, int scale = 1)
        : width(logicalWidth * scale), height(logicalHeight * scale),
          pixels(static_cast<std::size_t>(this->width * this->height), paper) {
        canvas.Attach({pixels.data(), this->width, this->height, this->width},
                      DeviceScale::FromRatio(scale));
    }
    [[nodiscard]] std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
    std::vector<DeviceRect> damage;
    // Takes the canvas's damage after each drawing call, so that each call's shows apart.
    struct DamageRecorder : PixelCanvas {
        explicit DamageRecorder(std::vector<DeviceRect>& into) : damage(into) {}
        void LineTo(int X, int Y) override {
            PixelCanvas::LineTo(X, Y);
            Record();
        }
        void Ellipse(int X1, int Y1, int X2, int Y2) override {
            PixelCanvas::Ellipse(X1, Y1, X2, Y2);
            Record();
        }
        void FillRect(const TRect& Rect) override {
            PixelCanvas::FillRect(Rect);
            Record();
        }
        void Record() {
            if (const DeviceRect taken = TakeDamage(); !taken.IsEmpty()) {
                damage.push_back(taken);
            }
        }
        std::vector<DeviceRect>& damage;
    } canvas{damage};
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

TEST(CanvasTest, FillRectFillsItsColumnsAndRowsWithTheBrushAndNothingElse) {
    struct Case {
        TRect rect;
        DeviceRect filled; // empty: nothing
    };
    for (const auto& [rect, filled] : {
             Case{{2, 3, 7, 5}, {2, 3, 7, 5}},
             Case{{-5, -5, 3, 2}, {0, 0, 3, 2}},         // clipped at the top-left
             Case{{15, 18, 100, 100}, {15, 18, 20, 20}}, // and at the bottom-right
             Case{{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 20, 20}},
             Case{{7, 5, 2, 3}, {}}, // inverted
             Case{{4, 4, 4, 9}, {}}, // no width
         }) {
        Picture picture(20, 20);
        picture.canvas.Brush()->Color = TColor{0x0000FF};
        picture.canvas.FillRect(rect);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const bool inside =
                    x >= filled.left && x < filled.right && y >= filled.top && y < filled.bottom;
                ASSERT_EQ(picture.At(x, y), inside ? 0xFFFF0000 : paper)
                    << "at (" << x << ", " << y << ") of " << rect.Left << ", " << rect.Top << ", "
                    << rect.Right << ", " << rect.Bottom;
            }
        }
        EXPECT_EQ(picture.damage.empty(), filled.IsEmpty());
        if (!filled.IsEmpty()) {
            EXPECT_EQ(picture.damage.back(), filled);
        }
    }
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
    EXPECT_EQ(picture.damage[0], (DeviceRect{2, 3, 8, 4}));
}

TEST(CanvasTest, ReportsExactlyTheTouchedPixels) {
    Picture picture(40, 40);
    picture.canvas.Ellipse(30, 30, 50, 50); // partly off the surface
    ASSERT_EQ(picture.damage.size(), 1U);
    EXPECT_EQ(picture.damage[0], (DeviceRect{30, 30, 40, 40}));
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

// The scales a desktop gives: whole ones, which must keep their pictures, and fractional ones.
struct ScaleCase {
    const char* name;
    double ratio;
    ReferenceScale exact;
};

// The scale is the fraction num/den. Two fractions whose denominators are at most 1024 differ by
// at least 2^-20, far more than a double's rounding, so their quotients tell them apart.
void ExpectFraction(const DeviceScale& scale, std::int64_t num, std::int64_t den) {
    EXPECT_EQ(scale.Ratio(), static_cast<double>(num) / static_cast<double>(den));
    EXPECT_EQ(scale.IsWhole(), den == 1);
}

constexpr ScaleCase kScales[] = {
    {"1", 1.0, {1, 1}},     {"1.25", 1.25, {5, 4}}, {"1.5", 1.5, {3, 2}},
    {"1.75", 1.75, {7, 4}}, {"2", 2.0, {2, 1}},
};

// Client pictures of 40 x 30 pixels hold every scale's device picture.
constexpr int kDeviceWidth = 80;
constexpr int kDeviceHeight = 60;

// One drawing call in client coordinates: an ellipse's box, or a line from (a, b) to (c, d).
struct CanvasCase {
    const char* name;
    bool ellipse;
    std::array<int, 4> at;
    int penWidth;
};

constexpr CanvasCase kCanvasCases[] = {
    {"the program's circle", true, {10, 10, 20, 20}, 1},
    {"an odd box, swapped", true, {23, 17, 3, 4}, 1},
    {"a box of one client pixel", true, {5, 5, 6, 6}, 1},
    {"a thin box", true, {2, 20, 37, 22}, 1},
    {"a wide pen", true, {4, 3, 36, 27}, 3},
    {"a box off the top left", true, {-9, -7, 12, 9}, 1},
    {"a box off the bottom right", true, {30, 22, 52, 41}, 2},
    {"the whole 32-bit plane", true, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 1},
    {"a box reaching far left", true, {INT_MIN, 2, 25, 28}, 1},
    {"a horizontal line", false, {3, 7, 31, 7}, 1},
    {"a vertical line, upwards", false, {12, 28, 12, 1}, 1},
    {"a diagonal", false, {1, 1, 29, 29}, 1},
    {"a shallow line", false, {2, 5, 37, 14}, 1},
    {"a steep line backwards", false, {30, 28, 24, 2}, 2},
    {"a line of one client pixel", false, {8, 8, 9, 8}, 1},
    {"a line from far away", false, {INT_MIN, INT_MIN / 3, 20, 15}, 1},
    {"a line across the whole plane", false, {INT_MIN, 29, INT_MAX, 0}, 1},
    {"a wide pen", false, {5, 25, 35, 10}, 4},
};

// Each call, at each scale, gives the reference's picture: the rules on device pixels with
// every coordinate mapped as the canvas header says.
TEST(CanvasAtScales, DrawsTheRulesOnDevicePixels) {
    for (const ScaleCase& scale : kScales) {
        for (const CanvasCase& call : kCanvasCases) {
            SCOPED_TRACE(std::string("scale ") + scale.name + ", " + call.name);
            Surface drawn(kDeviceWidth, kDeviceHeight);
            PixelCanvas canvas;
            canvas.Pen()->Color = TColor{0x0000FF}; // kPen
            canvas.Pen()->Width = call.penWidth;
            canvas.Brush()->Color = TColor{0x00FF00}; // kBrush
            canvas.Attach(drawn.Buffer(), DeviceScale::FromRatio(scale.ratio));
            Surface expected(kDeviceWidth, kDeviceHeight);
            const auto [a, b, c, d] = call.at;
            if (call.ellipse) {
                canvas.Ellipse(a, b, c, d);
                DrawReferenceCanvasEllipse(expected, scale.exact, a, b, c, d, call.penWidth);
            } else {
                canvas.MoveTo(a, b);
                canvas.LineTo(c, d);
                DrawReferenceCanvasLine(expected, scale.exact, a, b, c, d, call.penWidth);
            }
            EXPECT_TRUE(SamePicture(drawn, expected));
        }
    }
}

// The mapping itself: whole scales multiply, as before fractional scales existed; the others
// follow the rule at every coordinate, the far ends of the 32-bit range included.
TEST(CanvasAtScales, CoordinatesAndPensMapAsTheRulesSay) {
    const std::vector<int> coordinates{INT_MIN, INT_MIN + 1, -1001, -3,          -2,     -1,
                                       0,       1,           2,     3,           5,      7,
                                       9,       10,          333,   INT_MAX - 1, INT_MAX};
    for (const ScaleCase& scale : kScales) {
        SCOPED_TRACE(std::string("scale ") + scale.name);
        const DeviceScale exact = DeviceScale::FromRatio(scale.ratio);
        ExpectFraction(exact, scale.exact.num, scale.exact.den);
        for (const int c : coordinates) {
            EXPECT_EQ(exact.ToDevice(c), ReferenceDeviceEdge(c, scale.exact)) << c;
            if (scale.exact.den == 1) {
                EXPECT_EQ(exact.ToDevice(c), std::int64_t{c} * scale.exact.num) << c;
            }
        }
        for (const int width : {INT_MIN, -1, 0, 1, 2, 3, 1000, INT_MAX / 2, INT_MAX}) {
            EXPECT_EQ(exact.PenWidth(width), ReferenceDevicePen(width, scale.exact)) << width;
        }
    }
    // The pen of a one-pixel canvas: the nearest whole number to the scale, at least 1.
    EXPECT_EQ(DeviceScale::FromRatio(1.25).PenWidth(1), 1);
    EXPECT_EQ(DeviceScale::FromRatio(1.5).PenWidth(1), 2);
    EXPECT_EQ(DeviceScale::FromRatio(1.75).PenWidth(1), 2);
    EXPECT_EQ(DeviceScale::FromRatio(0.5).PenWidth(1), 1);
}

// Ratios as window systems report them become exact fractions; nonsense is pulled into range.
TEST(CanvasAtScales, RatiosBecomeExactFractions) {
    struct Ratio {
        double given;
        std::int64_t num;
        std::int64_t den;
    };
    constexpr Ratio kRatios[] = {
        {1.0, 1, 1},
        {2.0, 2, 1},
        {1.1, 11, 10},
        {4.0 / 3.0, 4, 3},
        {135.0 / 120.0, 9, 8},
        {155.0 / 120.0, 31, 24},
        {0.5, 1, 2},
        {1e9, 64, 1},
        {0.0, 1, 1024},
        {-2.0, 1, 1024},
        {1e-300, 1, 1024},
        {std::numeric_limits<double>::quiet_NaN(), 1, 1024},
        {std::numeric_limits<double>::infinity(), 64, 1},
    };
    for (const Ratio& ratio : kRatios) {
        const DeviceScale scale = DeviceScale::FromRatio(ratio.given);
        SCOPED_TRACE(ratio.given);
        ExpectFraction(scale, ratio.num, ratio.den);
    }
}

// Where a fractional scale's pixel centres fall, a changed device pixel still lies in the
// client pixels the damage names.
TEST(CanvasAtScales, EveryDevicePixelHasOneClientPixel) {
    for (const ScaleCase& scale : kScales) {
        SCOPED_TRACE(std::string("scale ") + scale.name);
        const DeviceScale exact = DeviceScale::FromRatio(scale.ratio);
        for (std::int64_t c = -20; c < 20; ++c) {
            for (std::int64_t d = exact.ToDevice(c); d < exact.ToDevice(c + 1); ++d) {
                EXPECT_EQ(exact.ClientOf(d), c) << d;
            }
        }
    }
}

// While the canvas is clipped to the strips a resize exposes, every call changes exactly the
// pixels of the unclipped call that lie inside them, and nothing outside.
// A 48 by 40 client surface at a scale, grown from 30 by 26 client pixels: the strips a resize
// exposes, and a canvas on pixels of the form's colour for each picture drawn there.
struct GrownSurface {
    explicit GrownSurface(double ratio)
        : scale(DeviceScale::FromRatio(ratio)), width(Side(48)),
          height(Side(40)), strips{DeviceRect{Side(30), 0, width, height},
                                   DeviceRect{0, Side(26), Side(30), height}} {}
    [[nodiscard]] int Side(int client) const { return static_cast<int>(scale.ToDevice(client)); }
    [[nodiscard]] std::size_t Size() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }
    // pixels, sized and filled here, with canvas drawing on them and clipped to the strips.
    void Attach(std::vector<std::uint32_t>& pixels, PixelCanvas& canvas, bool clipped) const {
        pixels.assign(Size(), paper);
        canvas.Attach({pixels.data(), width, height, width}, scale);
        if (clipped) {
            canvas.SetClip(strips);
        }
    }

    DeviceScale scale;
    int width;
    int height;
    std::array<DeviceRect, 2> strips;
};

// Two canvases on a grown surface's pixels of their own, the tested one clipped to the strips:
// one draws the plain way, the other the way whose pixels must match it.
struct SideBySide {
    SideBySide(const GrownSurface& surface, bool plainClipped) {
        surface.Attach(plainPixels, plain, plainClipped);
        surface.Attach(testedPixels, tested, true);
    }
    std::vector<std::uint32_t> plainPixels;
    std::vector<std::uint32_t> testedPixels;
    PixelCanvas plain;
    PixelCanvas tested;
};

TEST(CanvasClip, ClippedCallsKeepTheUnclippedPixelsInsideTheStrips) {
    struct Call {
        const char* name;
        void (*draw)(TCanvas& canvas);
    };
    constexpr Call kCalls[] = {
        {"EllipseAcrossBothStrips", [](TCanvas& c) { c.Ellipse(20, 8, 47, 37); }},
        {"EllipseInTheKeptCorner", [](TCanvas& c) { c.Ellipse(2, 2, 12, 12); }},
        {"LineIntoTheRightStrip",
         [](TCanvas& c) {
             c.MoveTo(5, 5);
             c.LineTo(44, 21);
         }},
        {"WidePenLineEndingBeforeTheStrip",
         [](TCanvas& c) {
             c.Pen()->Width = 5;
             c.MoveTo(3, 33);
             c.LineTo(27, 28);
         }},
        {"FillRectAcrossBothStrips",
         [](TCanvas& c) {
             c.Brush()->Color = TColor{0x0000FF};
             c.FillRect(TRect(10, 20, 45, 38));
         }},
        {"FillRectInTheKeptCorner", [](TCanvas& c) { c.FillRect(TRect(1, 1, 20, 20)); }},
    };
    for (const double ratio : {1.0, 1.5, 2.0}) {
        const GrownSurface surface(ratio);
        const int width = surface.width;
        const int height = surface.height;
        const auto& strips = surface.strips;
        for (const Call& call : kCalls) {
            SCOPED_TRACE(std::string(call.name) + " at scale " + std::to_string(ratio));
            SideBySide pair(surface, false);
            const std::vector<std::uint32_t>& whole = pair.plainPixels;
            const std::vector<std::uint32_t>& clipped = pair.testedPixels;
            call.draw(pair.plain);
            call.draw(pair.tested);
            int inside = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const bool inStrip = std::any_of(strips.begin(), strips.end(), [&](auto r) {
                        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                    });
                    const std::size_t at =
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x);
                    ASSERT_EQ(clipped[at], inStrip ? whole[at] : paper) << "at " << x << ", " << y;
                    inside += inStrip && whole[at] != paper ? 1 : 0;
                }
            }
            // Calls that reach the strips must have drawn there for the check to mean anything.
            if (std::string_view(call.name).find("KeptCorner") == std::string_view::npos &&
                std::string_view(call.name).find("EndingBefore") == std::string_view::npos) {
                EXPECT_GT(inside, 0);
            }
        }
    }
}

// Calls kept while the canvas is clipped and drawn from the last back leave exactly what drawing
// them in order leaves, inside the clip and out, however many there are and whatever pens and
// colours they change to between them.
struct KeptScene {
    const char* name;
    int calls;
    bool clipChangesHalfway; // the kept calls must be drawn before the new clip applies
};

class CanvasLastFirst : public ::testing::TestWithParam<KeptScene> {};

// One call of a scene, with the pen and brush it is drawn with.
struct SceneCall {
    enum class Kind : std::uint8_t { Line, Ellipse, Fill } kind;
    int pen;
    TColor colour;
    TColor fill;
    int x0;
    int y0;
    int x1;
    int y1;
};

// A dense random scene over a 48 by 40 client surface: lines, ellipses and rectangles, with pen
// widths 0 to 3 and a few colours, most of them reaching the strips many times over.
std::vector<SceneCall> MakeScene(int calls, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> x(-6, 54);
    std::uniform_int_distribution<int> y(-6, 46);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> pen(0, 3);
    std::uniform_int_distribution<int> colour(0, 3);
    constexpr std::array<TColor, 4> kColours{TColor{0x000000}, TColor{0x0000FF}, TColor{0x00FF00},
                                             TColor{0xFF00FF}};
    std::vector<SceneCall> scene;
    SceneCall call{SceneCall::Kind::Line, 1, kColours[0], kColours[0], 0, 0, 0, 0};
    for (int i = 0; i < calls; ++i) {
        if (i % 97 == 0) {
            call.pen = pen(random);
            call.colour = kColours[static_cast<std::size_t>(colour(random))];
            call.fill = kColours[static_cast<std::size_t>(colour(random))];
        }
        const int k = kind(random);
        call.x0 = x(random);
        call.y0 = y(random);
        if (k < 5) {
            call.kind = SceneCall::Kind::Line;
            call.x1 = x(random);
            call.y1 = y(random);
        } else if (k < 9) {
            call.kind = SceneCall::Kind::Ellipse;
            call.x1 = call.x0 + x(random) / 4;
            call.y1 = call.y0 + y(random) / 4;
        } else {
            call.kind = SceneCall::Kind::Fill;
            call.x1 = call.x0 + 5;
            call.y1 = call.y0 + 3;
        }
        scene.push_back(call);
    }
    return scene;
}

void Play(TCanvas& canvas, std::span<const SceneCall> calls) {
    for (const SceneCall& call : calls) {
        canvas.Pen()->Width = call.pen;
        canvas.Pen()->Color = call.colour;
        canvas.Brush()->Color = call.fill;
        switch (call.kind) {
        case SceneCall::Kind::Line:
            canvas.MoveTo(call.x0, call.y0);
            canvas.LineTo(call.x1, call.y1);
            break;
        case SceneCall::Kind::Ellipse:
            canvas.Ellipse(call.x0, call.y0, call.x1, call.y1);
            break;
        case SceneCall::Kind::Fill:
            canvas.FillRect(TRect(call.x0, call.y0, call.x1, call.y1));
            break;
        }
    }
}

void DrawScene(TCanvas& canvas, int calls, unsigned seed) {
    Play(canvas, MakeScene(calls, seed));
}

// The client pixels that calls can change: a line's pen square reaches past its larger ends,
// by one pixel more at a fractional scale.
TRect ReachOf(std::span<const SceneCall> calls) {
    TRect reach{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
    for (const SceneCall& call : calls) {
        const int beyond = call.kind == SceneCall::Kind::Line ? std::max(call.pen, 1) + 1 : 0;
        reach.Left = std::min({reach.Left, call.x0, call.x1});
        reach.Top = std::min({reach.Top, call.y0, call.y1});
        reach.Right = std::max({reach.Right, std::max(call.x0, call.x1) + beyond});
        reach.Bottom = std::max({reach.Bottom, std::max(call.y0, call.y1) + beyond});
    }
    return reach;
}

// Gives scene to canvas as layers of layerCalls calls, from the last layer back, leaving out
// those BeginLayer finds covered; returns how many were left out.
int PlayInLayers(TCanvas& canvas, std::span<const SceneCall> scene, std::size_t layerCalls) {
    int leftOut = 0;
    for (std::size_t end = scene.size(); end > 0;) {
        const std::size_t begin = end > layerCalls ? end - layerCalls : 0;
        const std::span<const SceneCall> layer = scene.subspan(begin, end - begin);
        if (canvas.BeginLayer(ReachOf(layer))) {
            Play(canvas, layer);
        } else {
            ++leftOut;
        }
        end = begin;
    }
    return leftOut;
}

TEST_P(CanvasLastFirst, LeavesWhatDrawingInOrderLeaves) {
    const KeptScene& scene = GetParam();
    for (const double ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE("at scale " + std::to_string(ratio));
        const GrownSurface surface(ratio);
        const std::array box{
            DeviceRect{surface.Side(5), surface.Side(6), surface.Side(21), surface.Side(17)}};
        const std::size_t size = surface.Size();
        const auto width = static_cast<std::size_t>(surface.width);
        SideBySide pair(surface, true);
        const std::vector<std::uint32_t>& inOrder = pair.plainPixels;
        const std::vector<std::uint32_t>& lastFirst = pair.testedPixels;
        PixelCanvas& ordered = pair.plain;
        PixelCanvas& kept = pair.tested;
        kept.BeginLastFirst();
        const int first = scene.clipChangesHalfway ? scene.calls / 2 : scene.calls;
        DrawScene(ordered, first, 7);
        DrawScene(kept, first, 7);
        if (scene.clipChangesHalfway) {
            ordered.SetClip(box);
            kept.SetClip(box);
            DrawScene(ordered, scene.calls - first, 8);
            DrawScene(kept, scene.calls - first, 8);
        }
        EXPECT_TRUE(kept.EndLastFirst());
        ASSERT_EQ(std::count(inOrder.begin(), inOrder.end(), paper) < static_cast<long>(size), true)
            << "the scene drew nothing";
        for (std::size_t at = 0; at < size; ++at) {
            ASSERT_EQ(lastFirst[at], inOrder[at]) << "at " << at % static_cast<std::size_t>(width)
                                                  << ", " << at / static_cast<std::size_t>(width);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, CanvasLastFirst,
    ::testing::Values(KeptScene{"One", 1, false}, KeptScene{"AFew", 12, false},
                      KeptScene{"Dense", 4000, false},
                      // More calls than are kept: the rest are drawn in order after them.
                      KeptScene{"BeyondTheRecord", 70000, false},
                      KeptScene{"ClipChangesHalfway", 4000, true}),
    [](const ::testing::TestParamInfo<KeptScene>& param) { return std::string(param.param.name); });

// Calls kept when the canvas moves to other pixels land on those, as if drawn there in order;
// the pixels it left, which their owner may have freed, are not written.
TEST(CanvasLastFirstTest, KeptCallsLandOnThePixelsTheCanvasMovesTo) {
    const GrownSurface surface(1.0);
    std::vector<std::uint32_t> expected;
    PixelCanvas ordered;
    surface.Attach(expected, ordered, true);
    DrawScene(ordered, 600, 11);

    PixelCanvas kept;
    auto left = std::make_unique<std::vector<std::uint32_t>>();
    surface.Attach(*left, kept, true);
    kept.BeginLastFirst();
    DrawScene(kept, 600, 11);
    left.reset();
    std::vector<std::uint32_t> moved(surface.Size(), paper);
    kept.Attach({moved.data(), surface.width, surface.height, surface.width}, surface.scale);
    EXPECT_TRUE(kept.EndLastFirst());
    EXPECT_EQ(moved, expected);
}

// Layers given from the top one down leave what drawing them from the bottom up leaves, layers
// of one call or of a figure's few, and most of a dense scene's are found covered and left out.
TEST(CanvasLayersTest, LeaveWhatDrawingThemInOrderLeaves) {
    const std::vector<SceneCall> scene = MakeScene(4000, 5);
    for (const std::size_t layerCalls : {std::size_t{1}, std::size_t{4}}) {
        for (const double ratio : {1.0, 1.5, 2.0}) {
            SCOPED_TRACE("layers of " + std::to_string(layerCalls) + " at scale " +
                         std::to_string(ratio));
            const GrownSurface surface(ratio);
            SideBySide pair(surface, true);
            PixelCanvas& canvas = pair.tested;
            Play(pair.plain, scene);
            canvas.BeginLastFirst();
            ASSERT_TRUE(canvas.LayersLastFirst());
            const int leftOut = PlayInLayers(canvas, scene, layerCalls);
            EXPECT_TRUE(canvas.EndLastFirst());
            EXPECT_GT(leftOut, static_cast<int>(scene.size() / layerCalls / 2));
            ASSERT_EQ(pair.testedPixels, pair.plainPixels);
        }
    }
}

// Layers can go under the ones drawn only while calls are kept. A paint in layers that can keep
// them no longer, since a layer holds more calls than are kept, the clip changes, the paint is
// interrupted or the canvas moves to other pixels, reports itself cut short and draws nothing
// more.
TEST(CanvasLayersTest, APaintThatCannotKeepItsCallsIsCutShort) {
    struct Cut {
        const char* name;
        void (*cut)(PixelCanvas& canvas, const GrownSurface& surface,
                    std::vector<std::uint32_t>& other);
    };
    constexpr Cut kCuts[] = {
        {"a layer beyond the record",
         [](PixelCanvas& canvas, const GrownSurface&, std::vector<std::uint32_t>&) {
             DrawScene(canvas, 200000, 3);
         }},
        {"the clip changing",
         [](PixelCanvas& canvas, const GrownSurface& surface, std::vector<std::uint32_t>&) {
             canvas.SetClip(std::span(surface.strips).first(1));
         }},
        {"the paint interrupted", [](PixelCanvas& canvas, const GrownSurface&,
                                     std::vector<std::uint32_t>&) { canvas.InterruptLastFirst(); }},
        {"the canvas moving",
         [](PixelCanvas& canvas, const GrownSurface& surface, std::vector<std::uint32_t>& other) {
             canvas.Attach({other.data(), surface.width, surface.height, surface.width},
                           surface.scale);
         }},
    };
    const GrownSurface surface(1.0);
    for (const Cut& cut : kCuts) {
        SCOPED_TRACE(cut.name);
        std::vector<std::uint32_t> pixels;
        std::vector<std::uint32_t> other(surface.Size(), paper);
        PixelCanvas canvas;
        surface.Attach(pixels, canvas, true);
        canvas.BeginLastFirst();
        ASSERT_TRUE(canvas.BeginLayer({0, 0, 48, 40}));
        DrawScene(canvas, 20, 4);
        ASSERT_TRUE(canvas.BeginLayer({0, 0, 48, 40}));
        cut.cut(canvas, surface, other);
        const std::vector<std::uint32_t> before = pixels;
        EXPECT_FALSE(canvas.BeginLayer({0, 0, 48, 40}));
        DrawScene(canvas, 20, 6);
        EXPECT_EQ(pixels, before) << "drawn after the cut";
        EXPECT_EQ(std::count(other.begin(), other.end(), paper),
                  static_cast<std::ptrdiff_t>(other.size()));
        EXPECT_FALSE(canvas.EndLastFirst());
        // The next paint starts afresh.
        canvas.SetClip(surface.strips);
        canvas.BeginLastFirst();
        EXPECT_TRUE(canvas.BeginLayer({0, 0, 48, 40}));
        EXPECT_TRUE(canvas.EndLastFirst());
    }
}

} // namespace
