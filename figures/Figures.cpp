// How each figure draws itself with lines and ellipses.
//
// Sums of coordinates are formed in 64 bits and saturated into the canvas's 32-bit range, so
// settings near the limits draw something sensible instead of overflowing; every value that
// stays in range reaches the canvas exactly as computed.
#include "Figures.h"

#include "FigureSlabs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr std::int64_t intMin = std::numeric_limits<int>::min();
constexpr std::int64_t intMax = std::numeric_limits<int>::max();

int Saturate(std::int64_t value) {
    return static_cast<int>(std::clamp(value, intMin, intMax));
}

// Truncation toward zero; |value| stays far below 2^63 for any 32-bit anchor and length.
std::int64_t Truncate(double value) {
    return static_cast<std::int64_t>(value);
}

// The circle of half-extent r (size / 2, truncated toward zero) centred on (cx, cy).
template <class Sink>
void TraceCircle(Sink& sink, std::int64_t cx, std::int64_t cy, std::int64_t r) {
    sink.Ellipse(Saturate(cx - r), Saturate(cy - r), Saturate(cx + r), Saturate(cy + r));
}

// Where a figure's calls reach, by the canvas's own pixel rules: an ellipse keeps inside its
// box, and a line covers its ends' span with the pen's square hanging right of and below each
// pixel. At a fractional scale that square reaches into the client pixel past the pen's width,
// so a line reaches the width and one more beyond its larger ends. It takes the same calls as a
// canvas, so that the box follows the drawing exactly.
class Reach {
public:
    explicit Reach(int penWidth) : lineReach_(std::int64_t{std::max(penWidth, 1)} + 1) {}

    void MoveTo(int X, int Y) {
        x_ = X;
        y_ = Y;
    }
    void LineTo(int X, int Y) {
        Add(std::min(x_, X), std::min(y_, Y), std::int64_t{std::max(x_, X)} + lineReach_,
            std::int64_t{std::max(y_, Y)} + lineReach_);
        MoveTo(X, Y);
    }
    void Ellipse(int X1, int Y1, int X2, int Y2) {
        Add(std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2));
    }

    [[nodiscard]] TRect Rect() const {
        if (left_ >= right_ || top_ >= bottom_) {
            return {};
        }
        return {Saturate(left_), Saturate(top_), Saturate(right_), Saturate(bottom_)};
    }

private:
    void Add(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
        // A box of no width or height draws nothing.
        if (right <= left || bottom <= top) {
            return;
        }
        left_ = std::min(left_, left);
        top_ = std::min(top_, top);
        right_ = std::max(right_, right);
        bottom_ = std::max(bottom_, bottom);
    }

    std::int64_t lineReach_;
    int x_ = 0;
    int y_ = 0;
    std::int64_t left_ = intMax + 2;
    std::int64_t top_ = intMax + 2;
    std::int64_t right_ = intMin;
    std::int64_t bottom_ = intMin;
};

// The cosine and sine of a fork's half-angle. Every fork has the same angle, so they are worked
// out again only when a figure's angle differs from the last one's: a repaint of many forks
// would otherwise spend a tenth of its time on them.
struct HalfAngle {
    int angle;
    double cos;
    double sin;
};

const HalfAngle& HalfAngleOf(int angle) {
    static thread_local HalfAngle last{0, 1, 0};
    if (last.angle != angle) {
        // This exact order of operations and 3.14 for pi: the figure's arms land on the pixels
        // they always have (length 920 gives dx 237, not 238).
        const double h = angle * 0.5 / 180 * 3.14;
        last = {angle, std::cos(h), std::sin(h)};
    }
    return last;
}

// The fork's calls: the right arm and its circle, then the left arm and its circle.
template <class Sink> void TraceFork(Sink& sink, const CCLC& fork) {
    const HalfAngle& half = HalfAngleOf(fork.angle);
    const std::int64_t x = fork.x;
    // The anchor's y joins the sum before the truncation, not after.
    const std::int64_t endY = Truncate(half.cos * fork.length + fork.y);
    const std::int64_t dx = Truncate(half.sin * fork.length);
    const std::int64_t r = fork.size / 2;

    sink.MoveTo(fork.x, fork.y);
    sink.LineTo(Saturate(x + dx), Saturate(endY));
    TraceCircle(sink, x + dx, endY, r);

    sink.MoveTo(fork.x, fork.y);
    sink.LineTo(Saturate(x - dx), Saturate(endY));
    TraceCircle(sink, x - dx, endY, r);
}

} // namespace

// Under AddressSanitizer the figures stay on its heap, where it watches every use.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FIGURES_ON_SANITIZER_HEAP
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(FIGURES_ON_SANITIZER_HEAP)
// NOLINTNEXTLINE(misc-new-delete-overloads): the sized delete below is its match.
void* CShape::operator new(std::size_t size) {
    return ::operator new(size);
}
void CShape::operator delete(void* block, std::size_t /*size*/) noexcept {
    ::operator delete(block);
}
#else
// NOLINTNEXTLINE(misc-new-delete-overloads): the sized delete below is its match.
void* CShape::operator new(std::size_t size) {
    return figure_slabs::Allocate(size);
}
void CShape::operator delete(void* block, std::size_t size) noexcept {
    figure_slabs::Free(block, size);
}
#endif

void CShape::Draw(TCanvas* /*canvas*/) {}

TRect CShape::Bounds() const {
    return {};
}

void CCircle::Draw(TCanvas* canvas) {
    TraceCircle(*canvas, x, y, size / 2);
}

TRect CCircle::Bounds() const {
    Reach reach(TPen().Width);
    TraceCircle(reach, x, y, size / 2);
    return reach.Rect();
}

void CCLC::Draw(TCanvas* canvas) {
    TraceFork(*canvas, *this);
}

TRect CCLC::Bounds() const {
    Reach reach(TPen().Width);
    TraceFork(reach, *this);
    return reach.Rect();
}
