// The client area: the form's surface handed its paints and copied to the screen, and presses.
#include "DrawingArea.h"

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
}

TCanvas& DrawingArea::Canvas() {
    // A paint has already adapted the canvas; a handler drawing at once may find it stale.
    if (surface_.Painting()) {
        return surface_.Canvas();
    }
    if (!pressing_) {
        ShowDamageLater();
    }
    return surface_.CanvasAt(WantedFormat(), [this] { return Background(); });
}

void DrawingArea::InvalidateSurface() {
    surface_.Invalidate();
    ShowDamage();
}

void DrawingArea::InvalidatePart(const TRect& rect) {
    surface_.InvalidatePart(rect);
    ShowDamage();
}

SurfaceFormat DrawingArea::WantedFormat() const {
    const DeviceScale scale = DeviceScale::FromRatio(devicePixelRatioF());
    const QSize size = DeviceSizeOf(width(), height(), scale);
    return {size.width(), size.height(), scale};
}

std::uint32_t DrawingArea::Background() const {
    return ColorToPixel(host_.background());
}

QImage DrawingArea::View() const {
    const PixelBuffer buffer = surface_.Pixels();
    return {reinterpret_cast<const uchar*>(buffer.pixels), buffer.width, buffer.height,
            static_cast<qsizetype>(buffer.stride) * 4, QImage::Format_RGB32};
}

void DrawingArea::ShowDamage() {
    if (surface_.TakeFailure()) {
        ReportOutOfMemoryLater(*this);
    }
    const SurfaceDamage damage = surface_.TakeDamage();
    if (damage.everything) {
        update();
        return;
    }
    const DeviceRect& rect = damage.part;
    if (rect.IsEmpty()) {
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

void DrawingArea::ShowDamageLater() {
    if (showPending_) {
        return;
    }
    showPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            showPending_ = false;
            ShowDamage();
        },
        Qt::QueuedConnection);
}

void DrawingArea::paintEvent(QPaintEvent* event) {
    surface_.Paint(
        WantedFormat(), [this] { return Background(); },
        [this] { return RaiseEvent(host_.paint); });
    // A surface remade for a new format is shown whole, beyond this paint's region.
    ShowDamage();
    // Device pixels are copied as they are: the painter's own scaling is undone, so the
    // surface reaches the screen without resampling at any scale.
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    painter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    const SurfaceFormat& format = surface_.Format();
    const bool made = surface_.Made();
    const QRect shown = made ? QRect(0, 0, format.width, format.height) : QRect();
    const QImage view = made ? View() : QImage();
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
            painter.fillRect(rest, QColor::fromRgb(Background()));
        }
    }
}

void DrawingArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    surface_.Resize(WantedFormat(), Background());
    ShowDamage();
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
    pressing_ = true;
    RaisePress(*event);
    pressing_ = false;
    ShowDamage();
}

void DrawingArea::mouseDoubleClickEvent(QMouseEvent* event) {
    pressing_ = true;
    RaisePress(*event);
    pressing_ = false;
    ShowDamage();
}
