// The client area: what a repaint draws again, how the surface reaches the screen, and presses.
#include "DrawingArea.h"

#include "../CanvasBinding.h"
#include "../EventGuard.h"
#include "WidgetGeometry.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The surface could not be had: the error box says so once the current event is done, and the
// window meanwhile shows its colour.
void ReportOutOfMemoryLater(QObject& context) {
    QMetaObject::invokeMethod(
        &context, [] { ReportOutOfMemory(); }, Qt::QueuedConnection);
}

} // namespace

DrawingArea::DrawingArea(Host host, QWidget* parent) : QWidget(parent), host_(std::move(host)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // As on Windows, the client area takes no keyboard focus: a press on it leaves the caret
    // in the field being edited.
    setFocusPolicy(Qt::NoFocus);
    OnCanvasNeedsSurface(canvas_, [this] { EnsureSurface(); });
}

TCanvas& DrawingArea::Canvas() {
    // A repaint has already checked the surface; a handler drawing at once may find it stale.
    if (!painting_) {
        AdaptSurface();
    }
    return canvas_;
}

void DrawingArea::InvalidateSurface() {
    // Asked for by the program: a surface that could not be had is tried for once more.
    failed_.reset();
    needsRedraw_ = true;
    update();
}

void DrawingArea::InvalidatePart(const TRect& rect) {
    // A whole repaint is coming, or there is no picture to mend.
    if (needsRedraw_ || !surface_.Made()) {
        return;
    }
    const SurfaceFormat& format = surface_.Format();
    const auto device = [&format](int c, int size) {
        return static_cast<int>(std::clamp<std::int64_t>(format.scale.ToDevice(c), 0, size));
    };
    // Client pixel c holds the device pixels from the edge of c to the edge of c + 1.
    const DeviceRect part{device(std::min(rect.Left, rect.Right), format.width),
                          device(std::min(rect.Top, rect.Bottom), format.height),
                          device(std::max(rect.Left, rect.Right), format.width),
                          device(std::max(rect.Top, rect.Bottom), format.height)};
    if (part.IsEmpty()) {
        return;
    }
    part_ =
        part_.IsEmpty()
            ? part
            : DeviceRect{std::min(part_.left, part.left), std::min(part_.top, part.top),
                         std::max(part_.right, part.right), std::max(part_.bottom, part.bottom)};
    Damage(part);
}

SurfaceFormat DrawingArea::WantedFormat() const {
    const DeviceScale scale = DeviceScale::FromRatio(devicePixelRatioF());
    const QSize size = DeviceSizeOf(width(), height(), scale);
    return {size.width(), size.height(), scale};
}

void DrawingArea::EnsureSurface() {
    const SurfaceFormat wanted = WantedFormat();
    if (surface_.Made() || wanted.IsEmpty() || failed_ == wanted) {
        return;
    }
    if (!surface_.Make(wanted, ColorToPixel(host_.background()))) {
        failed_ = wanted;
        ReportOutOfMemoryLater(*this);
        return;
    }
    failed_.reset();
    AttachSurface();
}

void DrawingArea::AdaptSurface() {
    const SurfaceFormat wanted = WantedFormat();
    if (!surface_.Made() || surface_.Format() == wanted) {
        return;
    }
    if (wanted.scale == surface_.Format().scale && !wanted.IsEmpty() &&
        surface_.Resize(wanted, ColorToPixel(host_.background()))) {
        AttachSurface();
        update();
        return;
    }
    // The old picture goes before a new one is asked for, so the two never need memory at once.
    DetachCanvas(canvas_);
    surface_.Drop();
    needsRedraw_ = true;
    update();
}

void DrawingArea::AttachSurface() {
    AttachCanvas(canvas_, surface_.Buffer(), surface_.Format().scale,
                 [this](const DeviceRect& rect) { Damage(rect); });
}

QImage DrawingArea::View() const {
    const PixelBuffer buffer = surface_.Buffer();
    return {reinterpret_cast<const uchar*>(buffer.pixels), buffer.width, buffer.height,
            static_cast<qsizetype>(buffer.stride) * 4, QImage::Format_RGB32};
}

QImage DrawingArea::Surface() const {
    if (surface_.Made()) {
        QImage copy = View().copy();
        copy.setDevicePixelRatio(surface_.Format().scale.Ratio());
        return copy;
    }
    const SurfaceFormat wanted = WantedFormat();
    QImage blank(wanted.width, wanted.height, QImage::Format_RGB32);
    blank.setDevicePixelRatio(wanted.scale.Ratio());
    blank.fill(ColorToPixel(host_.background()));
    return blank;
}

void DrawingArea::Damage(const DeviceRect& rect) {
    if (painting_) {
        return;
    }
    // The client pixels holding the changed device pixels' centres. At a fractional scale Qt
    // rounds a client rectangle's corner and size to device pixels separately, which can lose
    // a device pixel at either side, so the rectangle grows by a client pixel all round.
    const DeviceScale scale = surface_.Format().scale;
    const std::int64_t margin = scale.IsWhole() ? 0 : 1;
    // Changed pixels lie on the surface, so the sides lie within the widget, margin included.
    const auto client = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, -1, QWIDGETSIZE_MAX + 1));
    };
    const int left = client(scale.ClientOf(rect.left) - margin);
    const int top = client(scale.ClientOf(rect.top) - margin);
    const int right = client(scale.ClientOf(rect.right - 1) + 1 + margin);
    const int bottom = client(scale.ClientOf(rect.bottom - 1) + 1 + margin);
    update(left, top, right - left, bottom - top);
}

void DrawingArea::Redraw() {
    part_ = {};
    surface_.Erase(ColorToPixel(host_.background()));
    painting_ = true;
    RaiseEvent(host_.paint);
    painting_ = false;
    // The surface may have been made by the paint itself.
    surface_.MarkWhole();
}

void DrawingArea::RedrawExposed() {
    const std::vector<DeviceRect> strips = surface_.Exposed();
    if (strips.empty()) {
        return;
    }
    // The strips hold the form's colour and any figure drawn at once since the resize; every
    // figure drawn again over them in order leaves what a whole repaint would.
    PaintClipped(strips);
    surface_.MarkWhole();
}

void DrawingArea::RedrawPart() {
    const DeviceRect part = part_;
    part_ = {};
    if (part.IsEmpty()) {
        return;
    }
    // The part erased, then every figure that reaches into it drawn in order, is what a whole
    // repaint leaves there; a resize since it was asked for only cuts it.
    surface_.Erase(part, ColorToPixel(host_.background()));
    PaintClipped(std::span(&part, 1));
}

void DrawingArea::PaintClipped(std::span<const DeviceRect> rects) {
    ClipCanvas(canvas_, rects);
    painting_ = true;
    RaiseEvent(host_.paint);
    painting_ = false;
    ClipCanvas(canvas_, {});
}

void DrawingArea::paintEvent(QPaintEvent* event) {
    AdaptSurface();
    if (needsRedraw_) {
        needsRedraw_ = false;
        Redraw();
    } else if (surface_.Made()) {
        RedrawPart();
        RedrawExposed();
    }
    // Device pixels are copied as they are: the painter's own scaling is undone, so the
    // surface reaches the screen without resampling at any scale.
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    painter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    const SurfaceFormat& format = surface_.Format();
    const QRect shown = surface_.Made() ? QRect(0, 0, format.width, format.height) : QRect();
    const QImage view = surface_.Made() ? View() : QImage();
    const QColor background = QColor::fromRgb(ColorToPixel(host_.background()));
    for (const QRect& rect : event->region()) {
        // The rectangle in device pixels, a pixel wider all round than its exact image: the
        // painter clips to the exact one.
        const QRect device(QPoint(static_cast<int>(std::floor(rect.left() * ratio)) - 1,
                                  static_cast<int>(std::floor(rect.top() * ratio)) - 1),
                           QPoint(static_cast<int>(std::ceil((rect.right() + 1) * ratio)),
                                  static_cast<int>(std::ceil((rect.bottom() + 1) * ratio))));
        const QRect copied = device & shown;
        if (!copied.isEmpty()) {
            painter.drawImage(copied.topLeft(), view, copied);
        }
        // Beyond the surface, where the window outgrows the largest screen or the surface
        // is not made yet, the form's colour shows.
        for (const QRect& rest : QRegion(device) - QRegion(shown)) {
            painter.fillRect(rest, background);
        }
    }
}

void DrawingArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    AdaptSurface();
    // Whatever went nowhere for want of a surface is drawn again at the new size.
    if (!surface_.Made()) {
        needsRedraw_ = true;
    }
}

void DrawingArea::RaisePress(const QMouseEvent& event) {
    // Presses that a control ignores (a right press on a button, say) come up to the window;
    // they belong to the control, not to the drawing.
    if (childAt(event.position().toPoint()) != nullptr) {
        return;
    }
    if (const std::optional<MouseDown> down = MouseDownOf(pairing_, event)) {
        RaiseEvent(host_.press, down->button, down->shift, down->x, down->y);
    }
}

void DrawingArea::mousePressEvent(QMouseEvent* event) {
    RaisePress(*event);
}

void DrawingArea::mouseDoubleClickEvent(QMouseEvent* event) {
    RaisePress(*event);
}
