// The canvas maps client coordinates to device pixels and hands each primitive to its rasterizer.
#include "TCanvas.h"

#include "CoordinateLimit.h"
#include "EllipseRasterizer.h"
#include "LineRasterizer.h"
#include "SpanBlitter.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <type_traits>

// Every mapped 32-bit coordinate lies where the rasterizers are exact.
static_assert((std::int64_t{1} << 31) * DeviceScale::kMaxRatio <= raster::kCoordinateLimit);

void TCanvas::Attach(PixelBuffer target, DeviceScale scale) {
    // The old pixels may be gone already: calls still kept land on the new ones.
    target_ = target;
    scale_ = scale;
    UpdateBands();
    StopKeeping();
}

void TCanvas::Detach() {
    target_ = {};
    UpdateBands();
    StopKeeping(); // onto no pixels: the calls are dropped
}

void TCanvas::UpdateBands() {
    const int width = target_.pixels != nullptr ? target_.width : 0;
    const int height = target_.pixels != nullptr ? target_.height : 0;
    bands_ = clipCount_ == 0 ? ClipBands(width, height)
                             : ClipBands(width, height, std::span(clip_).first(clipCount_));
}

void TCanvas::SetClip(std::span<const DeviceRect> rects) {
    StopKeeping();
    clipCount_ = std::min(rects.size(), kMaxClip);
    std::copy_n(rects.begin(), clipCount_, clip_.begin());
    for (std::size_t i = 0; i < kMaxClip; ++i) {
        boxReach_[i] = i < clipCount_ ? ReachOf(clip_[i], 0) : kReachesNothing;
        lineReach_[i] = kReachesNothing;
    }
    lineReachPen_ = -1;
    UpdateBands();
}

namespace {

constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();

} // namespace

// No call's coordinates reach past its left and top or before its right and bottom.
const TCanvas::ClientReach TCanvas::kReachesNothing{kHighest, kHighest, kLowest, kLowest};

TRect TCanvas::ClipRect() const {
    if (clipCount_ == 0) {
        return {std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    }
    return ClientOf(std::span(clip_).first(clipCount_));
}

TCanvas::ClipParts TCanvas::ClipRects() const {
    ClipParts parts{};
    if (clipCount_ == 0) {
        parts.rects[0] = ClipRect();
        parts.count = 1;
        return parts;
    }
    for (std::size_t i = 0; i < clipCount_; ++i) {
        const TRect part = ClientOf(std::span(clip_).subspan(i, 1));
        if (part.Left < part.Right && part.Top < part.Bottom) {
            parts.rects[parts.count++] = part;
        }
    }
    return parts;
}

TRect TCanvas::ClientOf(std::span<const DeviceRect> rects) const {
    // The client pixels holding the centres of the first and last device pixels of each
    // rectangle; clip rectangles lie on a surface, so every edge fits an int.
    std::int64_t left = std::numeric_limits<std::int64_t>::max();
    std::int64_t top = left;
    std::int64_t right = std::numeric_limits<std::int64_t>::min();
    std::int64_t bottom = right;
    for (const DeviceRect& clip : rects) {
        if (clip.IsEmpty()) {
            continue;
        }
        left = std::min(left, scale_.ClientOf(clip.left));
        top = std::min(top, scale_.ClientOf(clip.top));
        right = std::max(right, scale_.ClientOf(std::int64_t{clip.right} - 1) + 1);
        bottom = std::max(bottom, scale_.ClientOf(std::int64_t{clip.bottom} - 1) + 1);
    }
    if (left >= right || top >= bottom) {
        return {};
    }
    const auto edge = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    };
    return {edge(left), edge(top), edge(right), edge(bottom)};
}

TCanvas::ClientReach TCanvas::ReachOf(const DeviceRect& clip, int devicePen) const {
    // Device coordinates grow with client ones. A call whose far end lies in a client pixel
    // before the one holding the rectangle's near edge less the pen maps at or before that
    // edge, since a client pixel's first device pixel is at or before every pixel it holds; one
    // whose near end lies past the client pixel holding the far edge maps past it.
    return {scale_.ClientOf(std::int64_t{clip.left} - devicePen),
            scale_.ClientOf(std::int64_t{clip.top} - devicePen), scale_.ClientOf(clip.right),
            scale_.ClientOf(clip.bottom)};
}

void TCanvas::UpdateLineReach() {
    const int devicePen = scale_.PenWidth(pen_.Width);
    for (std::size_t i = 0; i < clipCount_; ++i) {
        lineReach_[i] = ReachOf(clip_[i], devicePen);
    }
    lineReachPen_ = pen_.Width;
}

template <class Rasterize>
void TCanvas::Draw(const PixelBuffer* target, const DeviceRect64& bounds, Coverage* coverage,
                   Rasterize&& rasterize) {
    const DeviceRect& clip = bands_.Bounds();
    if (bounds.right <= clip.left || bounds.left >= clip.right || bounds.bottom <= clip.top ||
        bounds.top >= clip.bottom) {
        return;
    }
    if constexpr (std::is_invocable_v<Rasterize, TakingSpanBlitter&>) {
        if (coverage != nullptr) {
            TakingSpanBlitter blitter(*target, bands_);
            blitter.KeepTaken(*coverage);
            rasterize(blitter);
            damage_.Add(blitter.TouchedBox());
            return;
        }
    }
    SpanBlitter blitter(*target, bands_);
    rasterize(blitter);
    damage_.Add(blitter.TouchedBox());
}

void TCanvas::BeginLastFirst() {
    StopKeeping();
    layered_ = false;
    cutShort_ = false;
    if (clipCount_ == 0 || target_.pixels == nullptr) {
        return;
    }
    try {
        coverage_.Begin(target_, bands_);
    } catch (const std::bad_alloc&) {
        return; // drawn at once, in order
    }
    keeping_ = true;
}

bool TCanvas::EndLastFirst() {
    if (keeping_) {
        keeping_ = false;
        DrawKeptLastFirst();
    }
    const bool whole = !cutShort_;
    layered_ = false;
    cutShort_ = false;
    return whole;
}

void TCanvas::InterruptLastFirst() {
    if (!keeping_) {
        return;
    }
    keeping_ = false;
    DrawKeptLastFirst();
    cutShort_ = layered_;
}

bool TCanvas::BeginLayer(const TRect& reach) {
    if (!keeping_) {
        // Drawn in order, or cut short: then nothing more is drawn, since it would land over
        // the layers above.
        return !cutShort_;
    }
    DrawKeptLastFirst();
    layered_ = true;
    // Client pixel c holds the device pixels from the edge of c to the edge of c + 1.
    return !coverage_.Holds(scale_.ToDevice(reach.Left), scale_.ToDevice(reach.Top),
                            scale_.ToDevice(reach.Right), scale_.ToDevice(reach.Bottom));
}

void TCanvas::DrawKeptLastFirst() {
    for (auto kept = kept_.rbegin(); kept != kept_.rend() && !coverage_.Full(); ++kept) {
        const DeviceCall call = OnDevice(*kept);
        const DeviceRect64 bounds = BoundsOf(call);
        if (!coverage_.Holds(bounds.left, bounds.top, bounds.right, bounds.bottom)) {
            DrawCall(call, &coverage_);
        }
    }
    kept_.clear();
}

void TCanvas::StopKeeping() {
    if (!keeping_) {
        return;
    }
    keeping_ = false;
    if (layered_) {
        // The layers given so far are drawn; what is kept lies under them and cannot be drawn
        // in order over them.
        cutShort_ = true;
        kept_.clear();
        return;
    }
    for (const KeptCall& call : kept_) {
        DrawCall(OnDevice(call), nullptr);
    }
    kept_.clear();
}

void TCanvas::KeepInNewRoom(const KeptCall& call) {
    // The room grows to kMaxKept at most, so that Keep's test of it is the test of the limit.
    if (kept_.size() < kMaxKept) {
        try {
            kept_.reserve(std::min(kMaxKept, std::max<std::size_t>(1024, 2 * kept_.capacity())));
            kept_.push_back(call);
            return;
        } catch (const std::bad_alloc&) {
            // Drawn in order from here on, as if nothing had been kept.
        }
    }
    StopKeeping();
    if (!cutShort_) {
        DrawCall(OnDevice(call), nullptr);
    }
}

void TCanvas::DrawCall(const DeviceCall& call, Coverage* coverage) {
    const PixelBuffer* target = Target();
    if (target == nullptr) {
        return;
    }
    const DeviceRect64 bounds = BoundsOf(call);
    switch (call.kind) {
    case Kind::Line:
        Draw(target, bounds, coverage, [&](auto& blitter) {
            RasterizeLine(call.x0, call.y0, call.x1, call.y1, call.pen, call.colour, blitter);
        });
        return;
    case Kind::Ellipse:
        Draw(target, bounds, coverage, [&](auto& blitter) {
            RasterizeEllipse(call.x0, call.y0, call.x1, call.y1,
                             EllipseStyle{call.pen, call.colour, call.fill}, blitter);
        });
        return;
    case Kind::Fill:
        Draw(target, bounds, coverage, [&](auto& blitter) {
            // Only the rows inside the clip are visited, whatever the rectangle's size.
            blitter.Clip().ForEachRowRun(
                bounds.top, bounds.bottom, [&](std::int64_t top, std::int64_t bottom) {
                    for (std::int64_t y = top; y < bottom; ++y) {
                        blitter.Fill(y, bounds.left, bounds.right, call.colour);
                    }
                });
        });
        return;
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
    if (!TurnedAway(std::min(fromX, X), std::min(fromY, Y), std::max(fromX, X), std::max(fromY, Y),
                    Reach::Line)) {
        DrawLine(fromX, fromY, X, Y);
    }
}

void TCanvas::DrawLine(int fromX, int fromY, int toX, int toY) {
    // LineTo has turned away a line that misses the clip of a canvas with a surface.
    if (Target() == nullptr) {
        return;
    }
    const KeptCall call{
        Kind::Line, scale_.PenWidth(pen_.Width), ColorToPixel(pen_.Color), 0, fromX, fromY, toX,
        toY};
    Submit(call);
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    if (!TurnedAway(std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2),
                    Reach::Box)) {
        DrawEllipse(X1, Y1, X2, Y2);
    }
}

void TCanvas::DrawEllipse(int X1, int Y1, int X2, int Y2) {
    // Ellipse has turned away a box that misses the clip of a canvas with a surface.
    if (Target() == nullptr) {
        return;
    }
    const KeptCall call{Kind::Ellipse,
                        scale_.PenWidth(pen_.Width),
                        ColorToPixel(pen_.Color),
                        ColorToPixel(brush_.Color),
                        X1,
                        Y1,
                        X2,
                        Y2};
    Submit(call);
}

void TCanvas::FillRect(const TRect& Rect) {
    if (Target() == nullptr || Rect.Right <= Rect.Left || Rect.Bottom <= Rect.Top ||
        (clipCount_ != 0 && MissesClip(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, Reach::Box))) {
        return;
    }
    const KeptCall kept{Kind::Fill, 0,          ColorToPixel(brush_.Color), 0, Rect.Left, Rect.Top,
                        Rect.Right, Rect.Bottom};
    Submit(kept);
}
