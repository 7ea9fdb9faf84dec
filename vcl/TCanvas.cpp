// The canvas maps client coordinates to device pixels and hands each primitive to its rasterizer.
#include "TCanvas.h"

#include "CoordinateLimit.h"
#include "EllipseRasterizer.h"
#include "LineRasterizer.h"
#include "SpanBlitter.h"

#include <algorithm>
#include <cstdint>
#include <utility>

// Every mapped 32-bit coordinate lies where the rasterizers are exact.
static_assert((std::int64_t{1} << 31) * DeviceScale::kMaxRatio <= raster::kCoordinateLimit);

void TCanvas::Attach(PixelBuffer target, DeviceScale scale, DamageHandler onDamage) {
    target_ = target;
    scale_ = scale;
    onDamage_ = std::move(onDamage);
}

void TCanvas::Detach() {
    target_ = {};
}

void TCanvas::OnNeedSurface(std::function<void()> request) {
    needSurface_ = std::move(request);
}

const PixelBuffer* TCanvas::Target() {
    if (target_.pixels == nullptr && needSurface_) {
        needSurface_();
    }
    return target_.pixels != nullptr ? &target_ : nullptr;
}

void TCanvas::Report(const DeviceRect& touched) const {
    if (onDamage_ && !touched.IsEmpty()) {
        onDamage_(touched);
    }
}

void TCanvas::MoveTo(int X, int Y) {
    penX_ = X;
    penY_ = Y;
}

void TCanvas::LineTo(int X, int Y) {
    const int fromX = penX_;
    const int fromY = penY_;
    penX_ = X;
    penY_ = Y;
    const PixelBuffer* target = Target();
    if (target == nullptr) {
        return;
    }
    SpanBlitter blitter(*target);
    RasterizeLine(scale_.ToDevice(fromX), scale_.ToDevice(fromY), scale_.ToDevice(X),
                  scale_.ToDevice(Y), scale_.PenWidth(pen_.Width), ColorToPixel(pen_.Color),
                  blitter);
    Report(blitter.Touched());
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    const PixelBuffer* target = Target();
    if (target == nullptr) {
        return;
    }
    SpanBlitter blitter(*target);
    const EllipseStyle style{scale_.PenWidth(pen_.Width), ColorToPixel(pen_.Color),
                             ColorToPixel(brush_.Color)};
    RasterizeEllipse(scale_.ToDevice(X1), scale_.ToDevice(Y1), scale_.ToDevice(X2),
                     scale_.ToDevice(Y2), style, blitter);
    Report(blitter.Touched());
}

void TCanvas::FillRect(const TRect& Rect) {
    const PixelBuffer* target = Target();
    if (target == nullptr || Rect.Right <= Rect.Left || Rect.Bottom <= Rect.Top) {
        return;
    }
    SpanBlitter blitter(*target);
    // Only the rows on the surface are visited, whatever the rectangle's size.
    const std::int64_t top = std::max<std::int64_t>(scale_.ToDevice(Rect.Top), 0);
    const std::int64_t bottom =
        std::min<std::int64_t>(scale_.ToDevice(Rect.Bottom), target->height);
    const std::int64_t left = scale_.ToDevice(Rect.Left);
    const std::int64_t right = scale_.ToDevice(Rect.Right);
    const std::uint32_t colour = ColorToPixel(brush_.Color);
    for (std::int64_t y = top; y < bottom; ++y) {
        blitter.Fill(y, left, right, colour);
    }
    Report(blitter.Touched());
}
