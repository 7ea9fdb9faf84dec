// The layer's own way inside its classes, for its Qt side, its tests and its benchmarks: the Qt
// window of a form, the widget of a control and the surface of a canvas. Not part of the API
// the program is written against.
#pragma once

#include "../TCanvas.h"

#include <functional>
#include <span>

class DrawingArea;
class FormWindow;
class QImage;
class QWidget;
class TControl;
class TForm;

// The form's top-level window.
[[nodiscard]] FormWindow& WindowOf(const TForm& form);
// The form's client area, where presses land and the canvas draws.
[[nodiscard]] DrawingArea& AreaOf(const TForm& form);
// What the client area shows, device pixel for device pixel: a copy of the surface, or the
// form's colour everywhere while there is none.
[[nodiscard]] QImage SurfaceOf(const TForm& form);

// The widget behind a control, and the same as the widget class the control made.
[[nodiscard]] QWidget& WidgetOf(const TControl& control);
template <class W> [[nodiscard]] W& WidgetAs(const TControl& control) {
    return static_cast<W&>(WidgetOf(control));
}

// Points the canvas at a surface; until then it draws nowhere.
void AttachCanvas(TCanvas& canvas, PixelBuffer target, DeviceScale scale,
                  TCanvas::DamageHandler onDamage = {});
// Clips the canvas to rects of device pixels (at most two); an empty span lifts the clip.
void ClipCanvas(TCanvas& canvas, std::span<const DeviceRect> rects);
// Forgets the surface: the next drawing call asks for one again.
void DetachCanvas(TCanvas& canvas);
// Called before a drawing call while the canvas has no surface, so that the surface is made only
// once something is drawn; the request may attach one or leave the canvas without.
void OnCanvasNeedsSurface(TCanvas& canvas, std::function<void()> request);
