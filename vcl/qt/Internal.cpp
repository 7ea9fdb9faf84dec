// The one friend of the layer's classes, behind the free functions of the internal header.
#include "Internal.h"

#include "../TControl.h"
#include "../TForm.h"
#include "ControlImpl.h"
#include "FormWindow.h"

#include <QImage>
#include <QWidget>
#include <utility>

struct LayerAccess {
    static FormWindow& Window(const TForm& form) { return *form.window_; }
    static QWidget& Widget(const TControl& control) { return *control.impl_->widget; }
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

FormWindow& WindowOf(const TForm& form) {
    return LayerAccess::Window(form);
}

DrawingArea& AreaOf(const TForm& form) {
    return WindowOf(form).Area();
}

QImage SurfaceOf(const TForm& form) {
    return AreaOf(form).Surface();
}

QWidget& WidgetOf(const TControl& control) {
    return LayerAccess::Widget(control);
}

void AttachCanvas(TCanvas& canvas, PixelBuffer target, DeviceScale scale,
                  TCanvas::DamageHandler onDamage) {
    LayerAccess::Attach(canvas, target, scale, std::move(onDamage));
}

void ClipCanvas(TCanvas& canvas, std::span<const DeviceRect> rects) {
    LayerAccess::Clip(canvas, rects);
}

void DetachCanvas(TCanvas& canvas) {
    LayerAccess::Detach(canvas);
}

void OnCanvasNeedsSurface(TCanvas& canvas, std::function<void()> request) {
    LayerAccess::OnNeedSurface(canvas, std::move(request));
}
