// How the layer binds a canvas to the pixels it draws on: a surface, a clip, and a surface made
// only when something is first drawn. For the layer's own classes, its tests and benchmarks; not
// part of the API the program is written against.
#pragma once

#include "TCanvas.h"

#include <functional>
#include <span>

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
