// A form's client area: the Qt widget that hands the form's surface its paints, shows what it
// draws, and raises the presses on it.
#pragma once

#include "../FormSurface.h"
#include "../TCanvas.h"
#include "Events.h"
#include "InputTranslation.h"
#include "TColor.h"
#include "TRect.h"

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>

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

    // The canvas; what a handler draws on it at once is shown once the event it runs in is done.
    TCanvas& Canvas();
    // The next paint erases the surface to the form's colour and raises OnPaint.
    void InvalidateSurface();
    // The next paint erases the device pixels of the client rectangle to the form's colour and
    // raises OnPaint with the canvas clipped to them; the parts asked for before it are joined.
    void InvalidatePart(const TRect& rect);

    // The form's picture, for reading.
    [[nodiscard]] const FormSurface& Picture() const { return surface_; }
    // The format the client area needs now: its device size, bounded by the largest screen.
    [[nodiscard]] SurfaceFormat WantedFormat() const;
    // The form's colour as a pixel.
    [[nodiscard]] std::uint32_t Background() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Asks Qt to show what drawing changed since the last call, and has a surface that could not
    // be had reported once the current event is done.
    void ShowDamage();
    // The same, once the current event is done: drawing at once from a handler that runs in
    // an event of another widget.
    void ShowDamageLater();
    // The surface's pixels as an image, without a copy, for painting from.
    [[nodiscard]] QImage View() const;
    void RaisePress(const QMouseEvent& event);

    Host host_;
    FormSurface surface_;
    // While a press runs its handler: what it draws is shown when it returns.
    bool pressing_ = false;
    bool showPending_ = false;
    ClickPairing pairing_;
};
