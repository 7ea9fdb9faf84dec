// The canvas's one friend, behind the free functions of the binding header.
#include "CanvasBinding.h"

#include <utility>

// Passes the binding header's calls on to the canvas: each free function hands its arguments to a
// static member here, which makes the matching call on TCanvas, so callers need only the free
// functions. Nothing is stored in between; the damage handler and the surface request come by
// value and are moved at each step.
struct CanvasBinding {
    static void Attach(TCanvas& canvas, PixelBuffer target, DeviceScale scale,
                       TCanvas::DamageHandler onDamage) {
        canvas.Attach(target, scale, std::move(onDamage));
    }
    static void Detach(TCanvas& canvas) { canvas.Detach(); }
    static void Clip(TCanvas& canvas, std::span<const DeviceRect> rects) { canvas.SetClip(rects); }
    static void OnNeedSurface(TCanvas& canvas, std::function<void()> request) {
        canvas.OnNeedSurface(std::move(request));
    }
};

void AttachCanvas(TCanvas& canvas, PixelBuffer target, DeviceScale scale,
                  TCanvas::DamageHandler onDamage) {
    CanvasBinding::Attach(canvas, target, scale, std::move(onDamage));
}

void ClipCanvas(TCanvas& canvas, std::span<const DeviceRect> rects) {
    CanvasBinding::Clip(canvas, rects);
}

void DetachCanvas(TCanvas& canvas) {
    CanvasBinding::Detach(canvas);
}

void OnCanvasNeedsSurface(TCanvas& canvas, std::function<void()> request) {
    CanvasBinding::OnNeedSurface(canvas, std::move(request));
}
