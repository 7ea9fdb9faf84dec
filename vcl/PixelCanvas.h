// A canvas on pixels its owner holds and keeps alive: a bitmap's, or the images of the layer's
// tests and benchmarks. Not the form's, whose surface has an owner of its own (FormSurface.h).
#pragma once

#include "TCanvas.h"

class PixelCanvas : public TCanvas {
public:
    // Points the canvas at target, whose client coordinates map to it by scale.
    using TCanvas::Attach;
    // Clips drawing to rects of device pixels (at most two); an empty span lifts the clip.
    using TCanvas::SetClip;
    // While clipped, keeps its calls and then draws them from the last back, each pixel once.
    using TCanvas::BeginLastFirst;
    using TCanvas::EndLastFirst;
    using TCanvas::InterruptLastFirst;
    // The bounds of the device pixels drawn since the last call; empty when none.
    using TCanvas::TakeDamage;
};
