// A form's client area: the widget that shows the retained surface, decides what each repaint
// draws again, and raises the presses on it.
#pragma once

#include "../RetainedSurface.h"
#include "../TCanvas.h"
#include "Events.h"
#include "InputTranslation.h"
#include "TColor.h"
#include "TRect.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>
#include <span>

class DrawingArea : public QWidget {
public:
    // What the area needs of the window that holds it, and no more: the colour it is erased to,
    // and where its repaints and presses go. Errors thrown from paint and press go to the error
    // sink.
    struct Host {
        std::function<TColor()> background;
        std::function<void()> paint;
        std::function<void(TMouseButton button, TShiftState shift, int x, int y)> press;
    };

    DrawingArea(Host host, QWidget* parent);

    TCanvas& Canvas();
    // The next paint erases the surface to the form's colour and raises OnPaint.
    void InvalidateSurface();
    // The next paint erases the device pixels of the client rectangle to the form's colour and
    // raises OnPaint with the canvas clipped to them; the parts asked for before it are joined.
    void InvalidatePart(const TRect& rect);

    // What the client area shows, device pixel for device pixel, for tests and benchmarks: a copy
    // of the surface, or the form's colour everywhere while there is none.
    [[nodiscard]] QImage Surface() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Whether the surface is made, for tests, in vcl/qt/Internal.h.
    friend struct LayerAccess;

    // The format the client area needs now: its device size, bounded by the largest screen.
    [[nodiscard]] SurfaceFormat WantedFormat() const;
    // Makes the surface when the canvas is first drawn on; a failure is reported once.
    void EnsureSurface();
    // Brings a surface whose format no longer fits to the client area's: at the same scale the
    // surface keeps its pixels where the sizes overlap and the next repaint draws only the strips
    // it exposes; at another scale, or where the memory for both sizes cannot be had at once, it
    // is dropped and the next repaint draws every figure again.
    void AdaptSurface();
    // Points the canvas at the surface's pixels.
    void AttachSurface();
    void Redraw();
    // Draws the figures again on the strips a resize exposed, and nowhere else.
    void RedrawExposed();
    // Erases the part asked for since the last paint and draws the figures again on it alone.
    void RedrawPart();
    // OnPaint with the canvas clipped to rects.
    void PaintClipped(std::span<const DeviceRect> rects);
    void Damage(const DeviceRect& rect);
    // The surface's pixels as an image, without a copy, for painting from.
    [[nodiscard]] QImage View() const;
    void RaisePress(const QMouseEvent& event);

    Host host_;
    RetainedSurface surface_;
    // A format that could not be had, not asked for again until the format changes.
    std::optional<SurfaceFormat> failed_;
    TCanvas canvas_;
    bool needsRedraw_ = true;
    // The device pixels that InvalidatePart asked for, empty when none.
    DeviceRect part_;
    bool painting_ = false;
    ClickPairing pairing_;
};
