// How each figure draws itself with lines and ellipses.
//
// Sums of coordinates are formed in 64 bits and saturated into the canvas's 32-bit range, so
// settings near the limits draw something sensible instead of overflowing; every value that
// stays in range reaches the canvas exactly as computed.
#include "Figures.h"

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
void DrawCircle(TCanvas* canvas, std::int64_t cx, std::int64_t cy, std::int64_t r) {
    canvas->Ellipse(Saturate(cx - r), Saturate(cy - r), Saturate(cx + r), Saturate(cy + r));
}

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

// A canvas that draws nothing and gathers the client rectangle its calls may reach, by the
// canvas's own pixel rules: an ellipse keeps inside its box, and a line covers its ends' span
// with the pen's square hanging right of and below each pixel. At a fractional scale that square
// reaches into the client pixel past the width, so a line's reach is the width and one more.
class ReachCanvas : public TCanvas {
public:
    void MoveTo(int X, int Y) override {
        x_ = X;
        y_ = Y;
    }
    void LineTo(int X, int Y) override {
        const std::int64_t reach = std::max(Pen()->Width, 1) + 1;
        Add(std::min(x_, X), std::min(y_, Y), std::int64_t{std::max(x_, X)} + reach,
            std::int64_t{std::max(y_, Y)} + reach);
        MoveTo(X, Y);
    }
    void Ellipse(int X1, int Y1, int X2, int Y2) override {
        Add(std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2));
    }
    void FillRect(const TRect& Rect) override { Add(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }

    [[nodiscard]] TRect Reach() const {
        if (!reached_) {
            return {};
        }
        return {Saturate(left_), Saturate(top_), Saturate(right_), Saturate(bottom_)};
    }

private:
    void Add(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
        if (right <= left || bottom <= top) {
            return;
        }
        left_ = reached_ ? std::min(left_, left) : left;
        top_ = reached_ ? std::min(top_, top) : top;
        right_ = reached_ ? std::max(right_, right) : right;
        bottom_ = reached_ ? std::max(bottom_, bottom) : bottom;
        reached_ = true;
    }

    int x_ = 0;
    int y_ = 0;
    bool reached_ = false;
    std::int64_t left_ = 0;
    std::int64_t top_ = 0;
    std::int64_t right_ = 0;
    std::int64_t bottom_ = 0;
};

} // namespace

void CShape::Draw(TCanvas* /*canvas*/) {}

TRect CShape::Bounds() {
    ReachCanvas canvas;
    Draw(&canvas);
    return canvas.Reach();
}

void CCircle::Draw(TCanvas* canvas) {
    DrawCircle(canvas, x, y, size / 2);
}

void CCLC::Draw(TCanvas* canvas) {
    const HalfAngle& half = HalfAngleOf(angle);
    // The anchor's y joins the sum before the truncation, not after.
    const std::int64_t endY = Truncate(half.cos * length + y);
    const std::int64_t dx = Truncate(half.sin * length);
    const std::int64_t r = size / 2;

    canvas->MoveTo(x, y);
    canvas->LineTo(Saturate(x + dx), Saturate(endY));
    DrawCircle(canvas, x + dx, endY, r);

    canvas->MoveTo(x, y);
    canvas->LineTo(Saturate(x - dx), Saturate(endY));
    DrawCircle(canvas, x - dx, endY, r);
}
