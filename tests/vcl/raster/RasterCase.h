// One line or ellipse drawn through the rasterizer, held against the reference, its damage box
// and a clipped copy of itself: what every test of the two rasterizers checks.
#pragma once

#include "EllipseRasterizer.h"
#include "LineRasterizer.h"
#include "Reference.h"
#include "Surface.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <random>
#include <span>
#include <string>

// The surface a case draws on unless it says otherwise: small enough for the reference to stay
// quick, large enough that shapes cross it in every direction.
inline constexpr int kWidth = 64;
inline constexpr int kHeight = 48;

// The 32-bit range, and the range the rasterizers treat exactly; beyond it they clamp.
inline constexpr std::int64_t kInt32 = std::int64_t{1} << 31;
inline constexpr std::int64_t kExact = std::int64_t{1} << 60;

// The line from (x0, y0) towards (x1, y1).
struct Segment {
    std::int64_t x0;
    std::int64_t y0;
    std::int64_t x1;
    std::int64_t y1;
};

// The box of an ellipse by two opposite corners, in either order.
struct Box {
    std::int64_t x1;
    std::int64_t y1;
    std::int64_t x2;
    std::int64_t y2;
};

inline void PrintTo(const Segment& line, std::ostream* out) {
    *out << "line (" << line.x0 << ", " << line.y0 << ") to (" << line.x1 << ", " << line.y1 << ")";
}

inline void PrintTo(const Box& box, std::ostream* out) {
    *out << "box (" << box.x1 << ", " << box.y1 << ", " << box.x2 << ", " << box.y2 << ")";
}

// The two shapes differ only in how the rasterizer and the reference are called and in how they
// move into a window's coordinates.
inline void Rasterize(const Segment& line, int pen, SpanBlitter& blitter) {
    RasterizeLine(line.x0, line.y0, line.x1, line.y1, pen, kPen, blitter);
}

inline void Rasterize(const Box& box, int pen, SpanBlitter& blitter) {
    RasterizeEllipse(box.x1, box.y1, box.x2, box.y2, EllipseStyle{pen, kPen, kBrush}, blitter);
}

inline void DrawReference(Surface& surface, const Segment& line, int pen) {
    DrawReferenceLine(surface, line.x0, line.y0, line.x1, line.y1, pen);
}

inline void DrawReference(Surface& surface, const Box& box, int pen) {
    DrawReferenceEllipse(surface, box.x1, box.y1, box.x2, box.y2, pen);
}

inline Segment Moved(const Segment& line, std::int64_t dx, std::int64_t dy) {
    return {line.x0 + dx, line.y0 + dy, line.x1 + dx, line.y1 + dy};
}

inline Box Moved(const Box& box, std::int64_t dx, std::int64_t dy) {
    return {box.x1 + dx, box.y1 + dy, box.x2 + dx, box.y2 + dy};
}

// One shape drawn with one pen by the rasterizer onto a fresh surface. Each check names the
// shape and the pen when it fails, so a loop over many shapes needs no trace of its own.
template <typename Shape> class RasterCase {
public:
    RasterCase(const Shape& shape, int pen, int width = kWidth, int height = kHeight)
        : shape_(shape), pen_(pen), drawn_(width, height), touched_(Draw(drawn_.Buffer())) {}

    [[nodiscard]] const Surface& Drawn() const { return drawn_; }

    // The reference's picture of the shape on a surface of the same size.
    [[nodiscard]] Surface Reference() const { return ReferenceOf(shape_); }
    // The reference's picture of another shape, one this one must come out as.
    [[nodiscard]] Surface ReferenceOf(const Shape& as) const {
        Surface expected(drawn_.Width(), drawn_.Height());
        DrawReference(expected, as, pen_);
        return expected;
    }

    // The drawn pixels are expected's, and nothing landed outside the surface.
    [[nodiscard]] ::testing::AssertionResult Matches(const Surface& expected) const {
        return Named(SamePicture(drawn_, expected));
    }
    [[nodiscard]] ::testing::AssertionResult MatchesReference() const {
        return Matches(Reference());
    }
    [[nodiscard]] ::testing::AssertionResult MatchesReferenceOf(const Shape& as) const {
        return Matches(ReferenceOf(as));
    }

    // The damage box the blitter reports is the bounding box of the pixels that changed: the
    // window repaints exactly what was drawn.
    [[nodiscard]] ::testing::AssertionResult TouchedBoundsTheChangedPixels() const {
        const DeviceRect changed = drawn_.Changed();
        if (touched_ == changed) {
            return ::testing::AssertionSuccess();
        }
        return Named(::testing::AssertionFailure()
                     << "touched " << ::testing::PrintToString(touched_) << " but changed "
                     << ::testing::PrintToString(changed));
    }

    // Drawn again, moved into the coordinates of a view of the window at (left, top) of an
    // equally large surface, the shape writes exactly this picture's pixels of that window and
    // none outside it: clipping to a view changes nothing but what is kept.
    [[nodiscard]] ::testing::AssertionResult SeenThroughAWindow(int left, int top, int width,
                                                                int height) const {
        Surface windowed(drawn_.Width(), drawn_.Height());
        SpanBlitter blitter(windowed.View(left, top, width, height));
        Rasterize(Moved(shape_, -left, -top), pen_, blitter);
        return Named(SamePicture(windowed, drawn_.Window(left, top, width, height)));
    }

    // Drawn again onto an equally large surface of which only rects may change, the shape
    // writes exactly this picture's pixels inside them, none outside, and its damage box bounds
    // exactly what it wrote there.
    [[nodiscard]] ::testing::AssertionResult
    SeenThroughClip(std::span<const DeviceRect> rects) const {
        Surface clipped(drawn_.Width(), drawn_.Height());
        const ClipBands bands(drawn_.Width(), drawn_.Height(), rects);
        SpanBlitter blitter(clipped.Buffer(), bands);
        Rasterize(shape_, pen_, blitter);
        Surface expected(drawn_.Width(), drawn_.Height());
        for (int y = 0; y < drawn_.Height(); ++y) {
            for (int x = 0; x < drawn_.Width(); ++x) {
                const bool inside = std::any_of(rects.begin(), rects.end(), [&](const auto& r) {
                    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                });
                if (inside) {
                    expected.Set(x, y, drawn_.At(x, y));
                }
            }
        }
        ::testing::AssertionResult same = SamePicture(clipped, expected);
        if (same && blitter.Touched() != clipped.Changed()) {
            same = ::testing::AssertionFailure()
                   << "touched " << ::testing::PrintToString(blitter.Touched()) << " but changed "
                   << ::testing::PrintToString(clipped.Changed());
        }
        return Named(same);
    }

private:
    [[nodiscard]] DeviceRect Draw(PixelBuffer target) const {
        SpanBlitter blitter(target);
        Rasterize(shape_, pen_, blitter);
        return blitter.Touched();
    }

    [[nodiscard]] ::testing::AssertionResult Named(const ::testing::AssertionResult& result) const {
        if (result) {
            return result;
        }
        return ::testing::AssertionFailure()
               << ::testing::PrintToString(shape_) << " pen " << pen_ << ": " << result.message();
    }

    Shape shape_;
    int pen_;
    Surface drawn_;
    DeviceRect touched_;
};

// The rasterizer matches the reference for the shape with each of the pens.
template <typename Shape>
::testing::AssertionResult MatchesReference(const Shape& shape, std::initializer_list<int> pens) {
    for (const int pen : pens) {
        ::testing::AssertionResult result = RasterCase<Shape>(shape, pen).MatchesReference();
        if (!result) {
            return result;
        }
    }
    return ::testing::AssertionSuccess();
}

// A picture small enough to check by hand, which the rasterizer and the reference must both
// draw: '#' pen, 'o' brush, '.' untouched.
template <typename Shape> struct PinnedPicture {
    const char* name;
    Shape shape;
    int pen;
    int width;
    int height;
    const char* picture;

    friend void PrintTo(const PinnedPicture& pinned, std::ostream* out) { *out << pinned.name; }
};

template <typename Shape> void ExpectPinnedPicture(const PinnedPicture<Shape>& pinned) {
    const RasterCase<Shape> drawn(pinned.shape, pinned.pen, pinned.width, pinned.height);
    EXPECT_EQ(drawn.Drawn().Ascii(), pinned.picture);
    EXPECT_TRUE(drawn.Drawn().FrameIntact());
    EXPECT_EQ(drawn.Reference().Ascii(), pinned.picture);
}

// A family of random shapes; the tests seed their own generators so that every run draws the
// same shapes.
template <typename Shape> struct ShapeFamily {
    const char* name;
    std::function<Shape(std::mt19937_64&)> make;
    int count;

    friend void PrintTo(const ShapeFamily& family, std::ostream* out) {
        *out << family.count << " shapes of the family " << family.name;
    }
};

// A shape given with coordinates beyond the exact range, and the shape it must draw as.
template <typename Shape> struct ClampedShape {
    const char* name;
    Shape given;
    Shape clamped;

    friend void PrintTo(const ClampedShape& c, std::ostream* out) { PrintTo(c.given, out); }
};

inline constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
inline constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

inline std::int64_t Uniform(std::mt19937_64& random, std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
}

// Parameterised cases are named by their own name field rather than by index.
template <typename Case> std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}
