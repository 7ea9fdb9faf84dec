// The one owner of a form's picture: the retained surface and the canvas that draws on it, the
// format that could not be had, what of the picture is whole or exposed, and the damage drawing
// has done. The window that shows it asks it for the canvas, hands it paints and shows the
// damage it takes; nothing here calls back into the window.
#pragma once

#include "RetainedSurface.h"
#include "TCanvas.h"
#include "TRect.h"

#include <cstdint>
#include <optional>
#include <span>

// What the window must show again: the device pixels that changed, or all of it.
struct SurfaceDamage {
    DeviceRect part{};
    bool everything = false;
};

class FormSurface {
public:
    FormSurface() = default;
    FormSurface(const FormSurface&) = delete;
    FormSurface& operator=(const FormSurface&) = delete;
    FormSurface(FormSurface&&) = delete;
    FormSurface& operator=(FormSurface&&) = delete;
    ~FormSurface() = default;

    // The canvas. Its surface is made when it is first drawn on, at the format last adapted to,
    // every pixel the colour given with it; a failure is kept until TakeFailure.
    TCanvas& Canvas() { return canvas_; }
    // The canvas for a handler drawing at once: the surface first brought to wanted (see Adapt;
    // the colour is asked for only if it is not there), and a paint that failed part way left
    // to be drawn whole by the next paint.
    template <class BackgroundOf>
    TCanvas& CanvasAt(const SurfaceFormat& wanted, BackgroundOf&& backgroundOf) {
        if (!Fits(wanted)) {
            Adapt(wanted, backgroundOf());
        }
        RetryFailedPaint();
        return canvas_;
    }
    // A new size of the window: the surface brought to it as for drawing at once, and whatever
    // went nowhere for want of a surface is drawn again at it.
    void Resize(const SurfaceFormat& wanted, std::uint32_t background);

    // The next paint erases the surface and draws every figure again; a surface that could not
    // be had is tried for once more.
    void Invalidate();
    // The next paint erases the device pixels of the client rectangle and draws the figures
    // again on them alone; the parts asked for before it are joined.
    void InvalidatePart(const TRect& rect);

    // A paint at wanted: whatever is not whole is erased to backgroundOf() and drawn again through
    // raisePaint, which runs the form's OnPaint and returns whether it ran to its end.
    template <class BackgroundOf, class RaisePaint>
    void Paint(const SurfaceFormat& wanted, BackgroundOf&& backgroundOf, RaisePaint&& raisePaint);
    // A paint that stopped part way leaves the whole picture to be drawn again, by the first paint
    // after the form next does something: draws at once, asks for a part or the whole, or takes
    // a new size. Paints that the window system asks for alone (the error box's closing leaves
    // some) only copy the surface, so that a handler that still fails does not show its error
    // again at once and without end.
    // Whether a paint is running: the canvas is then the paint's, already adapted.
    [[nodiscard]] bool Painting() const { return painting_; }

    [[nodiscard]] bool Made() const { return surface_.Made(); }
    [[nodiscard]] const SurfaceFormat& Format() const { return surface_.Format(); }
    [[nodiscard]] PixelBuffer Pixels() const { return surface_.Buffer(); }

    // What changed outside paints since the last call.
    [[nodiscard]] SurfaceDamage TakeDamage();
    // Whether a surface could not be had since the last call.
    [[nodiscard]] bool TakeFailure();

private:
    // A canvas whose surface is made when it is first drawn on.
    class LazyCanvas final : public TCanvas {
    public:
        explicit LazyCanvas(FormSurface& owner) : owner_(owner) {}
        void LineTo(int X, int Y) override {
            owner_.MakeIfNone();
            TCanvas::LineTo(X, Y);
        }
        void Ellipse(int X1, int Y1, int X2, int Y2) override {
            owner_.MakeIfNone();
            TCanvas::Ellipse(X1, Y1, X2, Y2);
        }
        void FillRect(const TRect& Rect) override {
            owner_.MakeIfNone();
            TCanvas::FillRect(Rect);
        }

    private:
        friend class FormSurface;
        FormSurface& owner_;
    };

    void MakeIfNone() {
        if (!surface_.Made()) {
            Make();
        }
    }
    void Make();
    void Attach();
    // The steps of a paint; each End returns whether the paint may go on.
    void BeginWhole();
    bool EndWhole(bool finished);
    bool BeginPart();
    bool EndPart(bool finished);
    bool BeginExposed();
    void EndExposed(bool finished);
    // Ends a paint of a part drawn last first; one cut short leaves the whole to be redrawn.
    void EndLastFirst();
    void EndPaint();

    // Brings a surface whose format no longer fits to wanted: at the same scale it keeps its
    // pixels where the sizes overlap and the next paint draws only the strips it exposes; at
    // another scale, or where the memory for both sizes cannot be had at once, it is dropped
    // and the next paint draws every figure again. Either way all of the window is damaged.
    void Adapt(const SurfaceFormat& wanted, std::uint32_t background);
    [[nodiscard]] bool Fits(const SurfaceFormat& wanted) const {
        return surface_.Made() && surface_.Format() == wanted;
    }
    void RetryFailedPaint() {
        if (paintFailed_) {
            paintFailed_ = false;
            needsRedraw_ = true;
            damage_.everything = true;
        }
    }
    void PaintEnded(bool finished);

    RetainedSurface surface_;
    LazyCanvas canvas_{*this};
    bool paintFailed_ = false;
    SurfaceFormat wanted_;
    std::uint32_t background_ = 0;
    // A format that could not be had, not asked for again until the format changes.
    std::optional<SurfaceFormat> failed_;
    bool failureNew_ = false;
    bool needsRedraw_ = true;
    bool painting_ = false;
    // The device pixels that InvalidatePart asked for, empty when none.
    DeviceRect part_{};
    SurfaceDamage damage_;
};

template <class BackgroundOf, class RaisePaint>
void FormSurface::Paint(const SurfaceFormat& wanted, BackgroundOf&& backgroundOf,
                        RaisePaint&& raisePaint) {
    // The colour is asked for only where something is erased to it.
    if (!Fits(wanted)) {
        Adapt(wanted, backgroundOf());
    } else if (needsRedraw_ || !part_.IsEmpty()) {
        background_ = backgroundOf();
    }
    if (needsRedraw_) {
        BeginWhole();
        EndWhole(raisePaint());
    } else if (surface_.Made()) {
        if ((!BeginPart() || EndPart(raisePaint())) && BeginExposed()) {
            EndExposed(raisePaint());
        }
        // A paint of a part cut short is made again whole, unless the surface it was for has
        // changed under it: then the next paint makes it.
        if (needsRedraw_ && Fits(wanted)) {
            BeginWhole();
            EndWhole(raisePaint());
        }
    }
    EndPaint();
}
