// The canvas maps client coordinates to device pixels and hands each primitive to its rasterizer.
#include "TCanvas.h"

#include "EllipseRasterizer.h"
#include "LineRasterizer.h"
#include "SpanBlitter.h"

#include <utility>

void TCanvas::Attach(PixelBuffer target, int scale, DamageHandler onDamage) {
    target_ = target;
    scale_ = scale;
    onDamage_ = std::move(onDamage);
}

void TCanvas::MoveTo(int X, int Y) {
    penX_ = X;
    penY_ = Y;
}

void TCanvas::LineTo(int X, int Y) {
    const std::int64_t scale = scale_;
    SpanBlitter blitter(target_);
    RasterizeLine(penX_ * scale, penY_ * scale, X * scale, Y * scale, pen_.Width * scale_,
                  ColorToPixel(pen_.Color), blitter);
    penX_ = X;
    penY_ = Y;
    if (onDamage_ && !blitter.Touched().IsEmpty()) {
        onDamage_(blitter.Touched());
    }
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    const std::int64_t scale = scale_;
    SpanBlitter blitter(target_);
    const EllipseStyle style{pen_.Width * scale_, ColorToPixel(pen_.Color),
                             ColorToPixel(brush_.Color)};
    RasterizeEllipse(X1 * scale, Y1 * scale, X2 * scale, Y2 * scale, style, blitter);
    if (onDamage_ && !blitter.Touched().IsEmpty()) {
        onDamage_(blitter.Touched());
    }
}
