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
// - LineTo(X, Y): a line from the current position up to, but not including, (X, Y): for
//   n = max(|dx|, |dy|) steps i = 0..n-1, the major axis advances one pixel a step and the
//   minor one sits at the nearest pixel to the exact line, a tie going away from the start.
//   A line of length zero draws nothing. Then (X, Y) becomes the current position.
// At a scale of 2 (a device pixel ratio of 2) the same rules hold on the doubled coordinates,
// with a pen two device pixels wide: each outline pixel has a pixel outside within two steps,
// and each line pixel is the top-left of a 2 x 2 square. The cost of a call is bounded by what
// is visible, and a clipped line keeps exactly the pixels of the unclipped one.
#pragma once

#include "PixelBuffer.h"
#include "TObject.h"
#include "TPen.h"

#include <cstdint>
#include <functional>

class TCanvas : public TObject {
public:
    // Called with the device pixels that a drawing call changed.
    using DamageHandler = std::function<void(const DeviceRect&)>;

    TCanvas() = default;

    TPen* Pen() { return &pen_; }
    TBrush* Brush() { return &brush_; }

    // Virtual so that tests can record the calls a figure makes.
    virtual void MoveTo(int X, int Y);
    virtual void LineTo(int X, int Y);
    virtual void Ellipse(int X1, int Y1, int X2, int Y2);

    // The layer points the canvas at its surface; until then the canvas draws nowhere.
    void Attach(PixelBuffer target, int scale, DamageHandler onDamage = {});

private:
    PixelBuffer target_;
    int scale_ = 1;
    DamageHandler onDamage_;
    TPen pen_;
    TBrush brush_;
    int penX_ = 0;
    int penY_ = 0;
};
