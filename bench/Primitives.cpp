// Recording what the figures draw, through a canvas that keeps the calls instead of drawing.
#include "Primitives.h"

namespace {

// Takes the place of a drawing canvas so that each figure's own Draw reports its geometry: the
// calls land in the caller's vector, which must outlive the canvas.
class RecordingCanvas : public TCanvas {
public:
    explicit RecordingCanvas(std::vector<Primitive>& into) : into_(into) {}

    void MoveTo(int X, int Y) override {
        x_ = X;
        y_ = Y;
    }
    void LineTo(int X, int Y) override {
        into_.push_back({Primitive::Kind::Line, x_, y_, X, Y});
        // The pen stays where the line ended, so lines chain: MoveTo(0, 0), LineTo(5, 0),
        // LineTo(5, 5) records a second line from (5, 0).
        MoveTo(X, Y);
    }
    void Ellipse(int X1, int Y1, int X2, int Y2) override {
        into_.push_back({Primitive::Kind::Ellipse, X1, Y1, X2, Y2});
    }

private:
    std::vector<Primitive>& into_;
    int x_ = 0;
    int y_ = 0;
};

} // namespace

std::vector<Primitive> RecordPrimitives(const Shapes& shapes) {
    std::vector<Primitive> primitives;
    RecordingCanvas canvas(primitives);
    for (const auto& shape : shapes) {
        shape->Draw(&canvas);
    }
    return primitives;
}
