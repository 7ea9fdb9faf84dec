// The drawing surface that figures draw on: MoveTo, LineTo and Ellipse with a pen and a brush.
//
// Pixel rules, in the canvas's own coordinates (client pixels), for every signed 32-bit value:
// - Ellipse(X1, Y1, X2, Y2): the corners are normalised, so a swapped box draws the same
//   ellipse. The box covers columns X1..X2-1 and rows Y1..Y2-1: its right and bottom edges
//   are not part of it, and a box of zero width or height draws nothing. A pixel belongs to
//   the ellipse when its centre lies inside the ellipse inscribed in the box, or on it: for a
//   box of width W and height H at (x0, y0),
//   H²(2x + 1 - 2x0 - W)² + W²(2y + 1 - 2y0 - H)² <= W²H². The pixels of the ellipse with a
//   4-neighbour outside it are its outline, drawn with the pen; the rest is the fill, drawn
//   with the brush. No pixel centre lies exactly on the ellipse, so "or on it" never decides.
// - FillRect(Rect): the pixels of columns Left..Right-1 and rows Top..Bottom-1, with the brush
//   and no outline; an empty or inverted rectangle draws nothing.
// - LineTo(X, Y): a line from the current position up to, but not including, (X, Y): for
//   n = max(|dx|, |dy|) steps i = 0..n-1, the major axis advances one pixel a step and the
//   minor one sits at the nearest pixel to the exact line, a tie going away from the start.
//   A line of length zero draws nothing. Then (X, Y) becomes the current position.
// At a device scale s (device pixels per client pixel, held as an exact fraction) the rules hold
// on device pixels, with every coordinate mapped as a box edge: client pixel c covers the device
// pixels whose centres lie in [c·s, (c + 1)·s), so a client coordinate c, a box corner or a line's
// end alike, maps to the device coordinate ceil(c·s - 1/2). An ellipse is the device ellipse of
// the mapped box; a line runs between the mapped ends and steps as above in device pixels. The pen
// is max(1, Width) times s rounded to the nearest whole number of device pixels, a half going up,
// the same everywhere: an outline pixel has a pixel outside within that many steps, and a line
// pixel is the top-left of a square that wide. At scales 1 and 2 the mapping is c·s, so a scale
// of 2 is the scale-1 picture on doubled coordinates with a pen two pixels wide. Nothing is
// resampled. The cost of a call is bounded by what is visible, and a clipped line keeps exactly
// the pixels of the unclipped one. While the layer clips the canvas to a few rectangles of
// device pixels (the strips a resize exposes), a call changes exactly the pixels of the
// unclipped call that lie inside them, and one whose bounds miss them all does no more than
// compare its bounds.
#pragma once

#include "ClipBands.h"
#include "Coverage.h"
#include "DamageBox.h"
#include "DeviceScale.h"
#include "PixelBuffer.h"
#include "TObject.h"
#include "TPen.h"
#include "TRect.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// A rectangle of device pixels before clipping, where mapped coordinates may lie far outside
// the 32-bit range: columns left..right-1, rows top..bottom-1.
struct DeviceRect64 {
    std::int64_t left;
    std::int64_t top;
    std::int64_t right;
    std::int64_t bottom;
};

class TCanvas : public TObject {
public:
    TCanvas() = default;

    TPen* Pen() { return &pen_; }
    TBrush* Brush() { return &brush_; }

    // The client pixels that drawing can change now: while the layer clips a paint to a part of
    // the surface, those that hold the part; otherwise every coordinate there is.
    [[nodiscard]] TRect ClipRect() const;
    // The same pixels as the parts the layer clips a paint to (the strips of a resize, whose
    // union ClipRect bounds), each as ClipRect would give it alone; ClipRect's one rectangle
    // while the canvas is not clipped.
    struct ClipParts {
        std::array<TRect, ClipBands::kMaxRects> rects;
        std::size_t count = 0;
        [[nodiscard]] std::span<const TRect> Rects() const { return {rects.data(), count}; }
    };
    [[nodiscard]] ClipParts ClipRects() const;

    // While LayersLastFirst() holds, a paint may give its drawing as layers from the top one
    // down: each BeginLayer starts a layer that lies under every call made before it, and its
    // own calls are drawn over one another in order, changing only pixels that no layer above
    // has. reach holds every client pixel the layer's calls can change; BeginLayer returns false
    // when all of them inside the clip are taken already, so the layer may be left out. The
    // picture is what drawing the layers from the bottom up leaves. A paint must give layers in
    // this order only while LayersLastFirst() holds, and it holds for a whole paint or not at all.
    [[nodiscard]] bool LayersLastFirst() const { return keeping_ || cutShort_; }
    [[nodiscard]] bool BeginLayer(const TRect& reach);

    // Virtual so that tests can record the calls a figure makes.
    virtual void MoveTo(int X, int Y);
    virtual void LineTo(int X, int Y);
    virtual void Ellipse(int X1, int Y1, int X2, int Y2);
    virtual void FillRect(const TRect& Rect);

protected:
    // The layer's canvases (the form's, a bitmap's) point the canvas at their pixels; until
    // then it draws nowhere.
    void Attach(PixelBuffer target, DeviceScale scale);
    void Detach();
    // Until the clip is set again, drawing changes only the device pixels inside rects; an
    // empty span draws everywhere again. At most kMaxClip rectangles.
    static constexpr std::size_t kMaxClip = ClipBands::kMaxRects;
    void SetClip(std::span<const DeviceRect> rects);
    // While the canvas is clipped, its calls may be kept until EndLastFirst and then drawn from
    // the last back, each pixel once: what they leave is what drawing them in order would, and a
    // call whose pixels later calls have all covered costs no drawing. Calls are drawn at once
    // again, in order, if the room to keep them runs out. Nothing is kept while the canvas is
    // not clipped or has no surface. Layers are offered in the same while.
    //
    // EndLastFirst returns false when the paint was cut short: layers had been given and the
    // calls could be kept no longer (the room ran out, or the clip or the surface changed), so
    // what is below them could not be drawn under them. The paint's pixels are then not the
    // picture, and the paint is to be made again in order.
    void BeginLastFirst();
    [[nodiscard]] bool EndLastFirst();
    // Draws the calls kept so far, last first, and keeps no more until the paint ends: before
    // its surface changes in the middle of a paint. A paint in layers is then cut short.
    void InterruptLastFirst();
    // The bounds of the device pixels drawn since the last call; empty when none.
    [[nodiscard]] DeviceRect TakeDamage() {
        const DeviceRect taken = damage_.Rect();
        damage_ = {};
        return taken;
    }

private:
    // The bands that drawing may change: the clip on the surface, or all of the surface.
    void UpdateBands();
    // For each clip rectangle, the client coordinates a call must reach to touch it: a box, and a
    // line drawn with a pen of lineReachPen_ client pixels (-1 until one is drawn).
    struct ClientReach {
        std::int64_t left;
        std::int64_t top;
        std::int64_t right;
        std::int64_t bottom;
    };
    // Whether a call whose client coordinates span left..right and top..bottom (the ends of a
    // line, the corners of a box) misses every clip rectangle: decided in client coordinates,
    // so that a call far from the strips is turned away without mapping a coordinate. A line's
    // pen reaches beyond its right and bottom ends; a box's outline lies inside it.
    enum class Reach : std::uint8_t { Box, Line };
    [[nodiscard]] bool MissesClip(int left, int top, int right, int bottom, Reach reach) {
        if (reach == Reach::Line && pen_.Width != lineReachPen_) {
            UpdateLineReach();
        }
        const auto& reaches = reach == Reach::Line ? lineReach_ : boxReach_;
        // Every slot is tested, so the loop unrolls; a slot without a rectangle reaches nothing.
        return std::ranges::none_of(reaches, [&](const ClientReach& r) {
            return right >= r.left && left <= r.right && bottom >= r.top && top <= r.bottom;
        });
    }
    // Whether a call can be turned away before anything is mapped: the canvas is clipped, has
    // its surface (whose scale the reaches were worked out at) and the call misses the clip.
    [[nodiscard]] bool TurnedAway(int left, int top, int right, int bottom, Reach reach) {
        return clipCount_ != 0 && target_.pixels != nullptr &&
               MissesClip(left, top, right, bottom, reach);
    }
    void UpdateLineReach();
    // The client pixels holding the device pixels of rects, as ClipRect gives them.
    [[nodiscard]] TRect ClientOf(std::span<const DeviceRect> rects) const;
    // The drawing calls past the test against the clip, kept out of line so that a call turned
    // away costs only the test.
    [[gnu::noinline]] void DrawLine(int fromX, int fromY, int toX, int toY);
    [[gnu::noinline]] void DrawEllipse(int X1, int Y1, int X2, int Y2);

    // A call with its pen and colours resolved: in client coordinates while it is kept, small
    // so that a paint's record stays in the cache; in device pixels when it is drawn.
    enum class Kind : std::uint8_t { Line, Ellipse, Fill };
    struct KeptCall {
        Kind kind;
        int pen;              // in device pixels
        std::uint32_t colour; // the pen's, or the brush's for a fill
        std::uint32_t fill;   // an ellipse's brush
        int x0;               // a line's ends, an ellipse's corners, a fill's rectangle
        int y0;
        int x1;
        int y1;
    };
    struct DeviceCall {
        Kind kind;
        int pen;
        std::uint32_t colour;
        std::uint32_t fill;
        std::int64_t x0;
        std::int64_t y0;
        std::int64_t x1;
        std::int64_t y1;
    };
    [[nodiscard]] DeviceCall OnDevice(const KeptCall& call) const {
        return {call.kind,
                call.pen,
                call.colour,
                call.fill,
                scale_.ToDevice(call.x0),
                scale_.ToDevice(call.y0),
                scale_.ToDevice(call.x1),
                scale_.ToDevice(call.y1)};
    }
    // Draws call now, or keeps it while calls are kept; a paint cut short draws nothing more.
    void Submit(const KeptCall& call) {
        if (keeping_) {
            Keep(call);
        } else if (!cutShort_) {
            DrawCall(OnDevice(call), nullptr);
        }
    }
    // Keeps call to be drawn at EndLastFirst, or draws it now and keeps no more when there is
    // no room for it. A paint's calls mostly go into room its last paint left.
    void Keep(const KeptCall& call) {
        if (kept_.size() < kept_.capacity()) {
            kept_.push_back(call);
            return;
        }
        KeepInNewRoom(call);
    }
    [[gnu::noinline]] void KeepInNewRoom(const KeptCall& call);
    void DrawCall(const DeviceCall& call, Coverage* coverage);
    [[nodiscard]] static DeviceRect64 BoundsOf(const DeviceCall& call) {
        switch (call.kind) {
        case Kind::Line:
            // Every pixel lies between the ends; the pen's square reaches pen - 1 beyond them.
            return {std::min(call.x0, call.x1), std::min(call.y0, call.y1),
                    std::max(call.x0, call.x1) + call.pen, std::max(call.y0, call.y1) + call.pen};
        case Kind::Ellipse:
            // The ellipse lies inside its box, outline included.
            return {std::min(call.x0, call.x1), std::min(call.y0, call.y1),
                    std::max(call.x0, call.x1), std::max(call.y0, call.y1)};
        case Kind::Fill:
            break;
        }
        return {call.x0, call.y0, call.x1, call.y1};
    }
    // Keeps no more calls: draws the kept ones in order, or, once layers have been given, drops
    // them and marks the paint cut short.
    void StopKeeping();
    // Draws the kept calls from the last back over the pixels still free, and forgets them.
    void DrawKeptLastFirst();
    // Calls kept at most: a paint of a part rarely reaches so many, and one that does is drawn
    // in order rather than hold a larger record.
    static constexpr std::size_t kMaxKept = std::size_t{1} << 16U;
    bool keeping_ = false;
    // Whether the paint has given a layer, and whether it was cut short after it did.
    bool layered_ = false;
    bool cutShort_ = false;
    std::vector<KeptCall> kept_;
    Coverage coverage_;

    // The surface to draw on; nullptr when there is none.
    [[nodiscard]] const PixelBuffer* Target() const {
        return target_.pixels != nullptr ? &target_ : nullptr;
    }
    // Runs rasterize(blitter) once, with a blitter that keeps to the clip, unless bounds misses
    // the clip's bounds.
    template <class Rasterize>
    void Draw(const PixelBuffer* target, const DeviceRect64& bounds, Coverage* coverage,
              Rasterize&& rasterize);

    PixelBuffer target_;
    std::array<DeviceRect, kMaxClip> clip_{};
    std::size_t clipCount_ = 0;
    ClipBands bands_;
    [[nodiscard]] ClientReach ReachOf(const DeviceRect& clip, int devicePen) const;
    static const ClientReach kReachesNothing;
    std::array<ClientReach, kMaxClip> boxReach_{};
    std::array<ClientReach, kMaxClip> lineReach_{};
    int lineReachPen_ = -1;
    DeviceScale scale_;
    DamageBox damage_;
    TPen pen_;
    TBrush brush_;
    int penX_ = 0;
    int penY_ = 0;
};
