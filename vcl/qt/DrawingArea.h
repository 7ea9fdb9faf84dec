// A form's client area: the retained surface its canvas draws on, repaints and presses.
#pragma once

#include "../TCanvas.h"
#include "Events.h"
#include "TColor.h"

#include <QEvent>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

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

    // What the client area shows, device pixel for device pixel, for tests and benchmarks: a copy
    // of the surface, or the form's colour everywhere while there is none.
    [[nodiscard]] QImage Surface() const;
    // Whether the surface has been made: it is, once something draws on the canvas.
    [[nodiscard]] bool HasSurface() const { return pixels_ != nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // One press as the platform delivered it: how, which button, when and where.
    struct Press {
        bool valid = false;
        QEvent::Type kind = QEvent::None;
        Qt::MouseButton button = Qt::NoButton;
        qint64 time = 0;
        QPoint at;
    };

    // The surface's device size and scale; a surface of another shape is made again.
    struct Shape {
        QSize size;
        DeviceScale scale;
        bool operator==(const Shape&) const = default;
    };

    // The shape the client area needs now: its device size, bounded by the largest screen.
    [[nodiscard]] Shape WantedShape() const;
    // Makes the surface when the canvas is first drawn on; a failure is reported once.
    void EnsureSurface();
    // Brings a surface whose shape no longer fits to the client area's: at the same scale the
    // new surface keeps the old one's pixels where they overlap and the next repaint draws only
    // the strips it exposes; at another scale, or where both surfaces cannot be had at once, it
    // is dropped and the next repaint draws every figure again.
    void AdaptSurface();
    // Takes the pixels the old surface and one of shape share, in place where the shape fits
    // the memory the surface has; false when a new one cannot be had.
    bool ResizeSurface(const Shape& shape);
    // Points the canvas at the surface's pixels, shape_ of them in rows capacity_ apart.
    void AttachSurface();
    // The strips of the surface that hold no picture yet: right of and below valid_.
    [[nodiscard]] std::vector<DeviceRect> Exposed() const;
    void Redraw();
    // Draws the figures again on the strips a resize exposed, and nowhere else.
    void RedrawExposed();
    void Damage(const DeviceRect& rect);
    // The surface's pixels as an image, without a copy, for painting from.
    [[nodiscard]] QImage View() const;
    void RaisePress(const QMouseEvent& event);
    [[nodiscard]] bool IsSecondClick(const Press& press) const;

    Host host_;
    // The retained picture, shape_.size of it in use, capacity_.width() pixels a row; none until
    // something draws. A surface cut down by a resize keeps its memory for growing again.
    std::unique_ptr<std::uint32_t[]> pixels_;
    Shape shape_;
    QSize capacity_;
    // A shape that could not be had, not asked for again until the shape changes.
    std::optional<Shape> failed_;
    TCanvas canvas_;
    bool needsRedraw_ = true;
    // The top-left part of the surface that holds the whole picture: all of it after a repaint,
    // what the sizes since then had in common after a resize.
    QSize valid_{0, 0};
    bool painting_ = false;
    // The last press raised, and the press that a next one would make a double click with.
    Press lastRaised_;
    Press pairStart_;
};
