/*
 * Draws ellipses and lines by applying the pixel rules directly, trading speed for arithmetic that
 * is easy to check. The two canvas functions turn client coordinates into device ones with
 * ReferenceDeviceEdge and the pen width with ReferenceDevicePen, then hand over to the
 * device-level functions. The ellipse first marks which pixels are inside, then derives the
 * outline from those marks; the line works out one pen square per major coordinate. Decisions on
 * position use 128-bit or BigUnsigned integers, and floating point serves only for a search's
 * starting point and for the pen width.
 */
#include "Reference.h"

#include "BigUnsigned.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

__extension__ using Int128 = __int128;

// The magnitude must fit 64 bits. It does for the offsets of pixels in the box, which run from 1 -
// W to W - 1 across and from 1 - H to H - 1 down.
std::uint64_t Magnitude(Int128 v) {
    return static_cast<std::uint64_t>(v < 0 ? -v : v);
}

// The inside test as written: H²(2x + 1 - 2x0 - W)² + W²(2y + 1 - 2y0 - H)² <= W²H².
class InsideTest {
public:
    InsideTest(std::int64_t x0, std::int64_t y0, std::int64_t w, std::int64_t h)
        : x0_(x0), y0_(y0), w_(w), h_(h), w2_(Square(w)), h2_(Square(h)), w2h2_(w2_ * h2_) {}

    [[nodiscard]] bool operator()(std::int64_t x, std::int64_t y) const {
        // Twice the distance from the pixel's centre to the ellipse's centre, doubled so that
        // halves stay whole. With x0 = 0 and W = 4, pixels 0 to 3 give -3, -1, 1 and 3. In a 4x4
        // box pixel (0, 0) gives 144 + 144 > 256 and is outside, while (1, 0) gives 16 + 144 and
        // is inside.
        const Int128 du = Int128{2} * x + 1 - Int128{2} * x0_ - w_;
        const Int128 dv = Int128{2} * y + 1 - Int128{2} * y0_ - h_;
        // Below 2^31 every term stays under 2^124, so 128 bits hold the test; it saves time.
        constexpr std::uint64_t kNarrow = std::uint64_t{1} << 31U;
        if (std::max({Magnitude(du), Magnitude(dv), static_cast<std::uint64_t>(w_),
                      static_cast<std::uint64_t>(h_)}) < kNarrow) {
            return Int128{h_} * h_ * du * du + Int128{w_} * w_ * dv * dv <=
                   Int128{w_} * w_ * h_ * h_;
        }
        return h2_ * Square(du) + w2_ * Square(dv) <= w2h2_;
    }

private:
    static BigUnsigned Square(Int128 v) {
        const BigUnsigned magnitude(Magnitude(v));
        return magnitude * magnitude;
    }

    std::int64_t x0_;
    std::int64_t y0_;
    std::int64_t w_;
    std::int64_t h_;
    // Squares for the wide path, computed once because they are the same for each pixel of an
    // ellipse.
    BigUnsigned w2_;
    BigUnsigned h2_;
    BigUnsigned w2h2_;
};

} // namespace

void DrawReferenceEllipse(Surface& surface, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                          std::int64_t y2, int pen) {
    const std::int64_t x0 = std::min(x1, x2);
    const std::int64_t y0 = std::min(y1, y2);
    const std::int64_t w = std::max(x1, x2) - x0;
    const std::int64_t h = std::max(y1, y2) - y0;
    // A box without width or height contains no pixels, so nothing is drawn, not even an outline.
    if (w == 0 || h == 0) {
        return;
    }
    const InsideTest isInside(x0, y0, w, h);
    // The margin lets the outline search below look pen pixels past each side of the surface
    // without a bounds check: at x = 0 and k = pen it reads x = -pen, the grid's first column.
    const int gridWidth = surface.Width() + 2 * pen;
    const int gridHeight = surface.Height() + 2 * pen;
    std::vector<char> inside(static_cast<std::size_t>(gridWidth) *
                             static_cast<std::size_t>(gridHeight));
    const auto in = [&](int x, int y) -> char& {
        return inside[static_cast<std::size_t>(y + pen) * static_cast<std::size_t>(gridWidth) +
                      static_cast<std::size_t>(x + pen)];
    };
    for (int y = -pen; y < surface.Height() + pen; ++y) {
        for (int x = -pen; x < surface.Width() + pen; ++x) {
            // The box is half-open, so its right and bottom edges are not drawn. It is tested
            // first because isInside relies on offsets no larger than the box.
            const bool inBox = x >= x0 && x < x0 + w && y >= y0 && y < y0 + h;
            in(x, y) = static_cast<char>(inBox && isInside(x, y));
        }
    }
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            if (in(x, y) == 0) {
                continue;
            }
            // An inside pixel belongs to the outline when a pixel at most pen steps left, right,
            // up or down is outside. Diagonal neighbours do not count, and with a pen of 0 the
            // whole shape is brush.
            bool outline = false;
            for (int k = 1; k <= pen; ++k) {
                outline = outline || in(x - k, y) == 0 || in(x + k, y) == 0 || in(x, y - k) == 0 ||
                          in(x, y + k) == 0;
            }
            surface.Set(x, y, outline ? kPen : kBrush);
        }
    }
}

void DrawReferenceLine(Surface& surface, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                       std::int64_t y1, int pen) {
    const Int128 dx = Int128{x1} - x0;
    const Int128 dy = Int128{y1} - y0;
    const Int128 run = dx < 0 ? -dx : dx;
    const Int128 climb = dy < 0 ? -dy : dy;
    // The number of steps along the longer axis; a tie goes to x. A line of no length draws
    // nothing.
    const Int128 n = std::max(run, climb);
    if (n == 0) {
        return;
    }
    const bool xMajor = run >= climb;
    const Int128 majorStart = xMajor ? x0 : y0;
    const Int128 minorStart = xMajor ? y0 : x0;
    const Int128 majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const Int128 minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const Int128 rise = xMajor ? climb : run;
    const int extent = xMajor ? surface.Width() : surface.Height();

    // Only major coordinates from 1 - pen to extent - 1 put a pen square on the surface.
    for (int c = 1 - pen; c < extent; ++c) {
        // Steps taken from the start, whichever way the line runs. From 5 towards 2, c = 5 gives 0
        // and c = 2 gives 3, which equals n, so the end point is left out.
        const Int128 i = (c - majorStart) * majorSign;
        if (i < 0 || i >= n) {
            continue;
        }
        // Adding n before dividing by 2n rounds i·rise/n to the nearest whole number, halves up.
        // From (0, 0) to (4, 2) the rows are 0, 1, 1, 2. The sign is applied afterwards, so halves
        // move away from the start in both directions.
        const Int128 minor = minorStart + minorSign * ((2 * i * rise + n) / (2 * n));
        const Int128 px = xMajor ? Int128{c} : minor;
        const Int128 py = xMajor ? minor : Int128{c};
        // The path point is the top left of the pen square. Clipping happens in 128 bits because
        // the point may lie far off the surface; the casts to int come only after it.
        for (Int128 y = std::max<Int128>(py, 0); y < std::min<Int128>(py + pen, surface.Height());
             ++y) {
            for (Int128 x = std::max<Int128>(px, 0);
                 x < std::min<Int128>(px + pen, surface.Width()); ++x) {
                surface.Set(static_cast<int>(x), static_cast<int>(y), kPen);
            }
        }
    }
}

std::int64_t ReferenceDeviceEdge(std::int64_t c, ReferenceScale scale) {
    // Pixel d's centre is not left of c·s when (2d + 1)·den >= 2·c·num.
    const auto notLeft = [&](Int128 d) {
        return (2 * d + 1) * scale.den >= Int128{2} * c * scale.num;
    };
    const long double estimate = static_cast<long double>(c) * static_cast<long double>(scale.num) /
                                 static_cast<long double>(scale.den);
    // The estimate may be off, so the first loop backs up until d is left of the edge and the
    // second advances to the first pixel that is not. Both need a positive den, which makes
    // notLeft turn from false to true once as d grows. For c = 3 at 3/2 the search starts at 2 and
    // stops at 4, whose centre 4.5 lies exactly on the edge.
    auto d = static_cast<Int128>(std::floor(estimate)) - 2;
    while (notLeft(d)) {
        --d;
    }
    while (!notLeft(d)) {
        ++d;
    }
    return static_cast<std::int64_t>(d);
}

int ReferenceDevicePen(int width, ReferenceScale scale) {
    const long double exact = static_cast<long double>(std::max(width, 1)) *
                              static_cast<long double>(scale.num) /
                              static_cast<long double>(scale.den);
    const long double rounded = std::floor(exact + 0.5L);
    // Clamped before the cast, since converting a value outside int's range is undefined. A width
    // of 1 at 1/4 rounds to 0 and is raised to 1.
    return static_cast<int>(std::clamp<long double>(rounded, 1.0L, INT_MAX));
}

void DrawReferenceCanvasEllipse(Surface& surface, ReferenceScale scale, int x1, int y1, int x2,
                                int y2, int width) {
    // Each edge is converted by itself, so equal client widths can differ on the device: at 3/2
    // the edges 0, 1, 2 become 0, 1, 3.
    DrawReferenceEllipse(surface, ReferenceDeviceEdge(x1, scale), ReferenceDeviceEdge(y1, scale),
                         ReferenceDeviceEdge(x2, scale), ReferenceDeviceEdge(y2, scale),
                         ReferenceDevicePen(width, scale));
}

void DrawReferenceCanvasLine(Surface& surface, ReferenceScale scale, int x0, int y0, int x1, int y1,
                             int width) {
    DrawReferenceLine(surface, ReferenceDeviceEdge(x0, scale), ReferenceDeviceEdge(y0, scale),
                      ReferenceDeviceEdge(x1, scale), ReferenceDeviceEdge(y1, scale),
                      ReferenceDevicePen(width, scale));
}
