// The client area: its retained surface, how that reaches the screen, and presses on it.
#include "DrawingArea.h"

#include "../CanvasBinding.h"
#include "../EventGuard.h"
#include "ShiftState.h"
#include "WidgetGeometry.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QStyleHints>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <optional>
#include <utility>

namespace {

std::optional<TMouseButton> ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return std::nullopt;
    }
}

// Every button held at the press, the pressed one included, and the modifier keys.
TShiftState ShiftOf(const QMouseEvent& event, bool doubleClick) {
    TShiftState shift = ShiftOf(event.modifiers(), event.buttons() | event.button());
    if (doubleClick) {
        shift << ssDouble;
    }
    return shift;
}

// The surface could not be had: the error box says so once the current event is done, and the
// window meanwhile shows its colour.
void ReportOutOfMemoryLater(QObject& context) {
    QMetaObject::invokeMethod(&context, [] { ReportOutOfMemory(); }, Qt::QueuedConnection);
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

DrawingArea::Shape DrawingArea::WantedShape() const {
    const DeviceScale scale = DeviceScale::FromRatio(devicePixelRatioF());
    // The client area's device size: every device pixel whose centre lies inside it.
    const auto deviceSide = [&](int side) {
        return static_cast<int>(std::clamp<std::int64_t>(scale.ToDevice(side), 0, kLargestSide));
    };
    return {QSize(deviceSide(width()), deviceSide(height())).boundedTo(LargestScreen()), scale};
}

void DrawingArea::EnsureSurface() {
    const Shape wanted = WantedShape();
    if (pixels_ != nullptr || wanted.size.isEmpty() || failed_ == wanted) {
        return;
    }
    const auto count = static_cast<std::size_t>(wanted.size.width()) *
                       static_cast<std::size_t>(wanted.size.height());
    // Not the throwing new: a sanitizer ends the process where that one fails.
    pixels_.reset(new (std::nothrow) std::uint32_t[count]);
    if (pixels_ == nullptr) {
        failed_ = wanted;
        ReportOutOfMemoryLater(*this);
        return;
    }
    failed_.reset();
    shape_ = wanted;
    capacity_ = wanted.size;
    std::fill_n(pixels_.get(), count, ColorToPixel(host_.background()));
    AttachSurface();
}

void DrawingArea::AdaptSurface() {
    const Shape wanted = WantedShape();
    if (pixels_ == nullptr || shape_ == wanted) {
        return;
    }
    if (wanted.scale == shape_.scale && !wanted.size.isEmpty() && ResizeSurface(wanted)) {
        update();
        return;
    }
    // The old picture goes before a new one is asked for, so the two never need memory at once.
    DetachCanvas(canvas_);
    pixels_.reset();
    needsRedraw_ = true;
    update();
}

void DrawingArea::AttachSurface() {
    AttachCanvas(canvas_,
                 {pixels_.get(), shape_.size.width(), shape_.size.height(), capacity_.width()},
                 shape_.scale, [this](const DeviceRect& rect) { Damage(rect); });
}

bool DrawingArea::ResizeSurface(const Shape& shape) {
    const int width = shape.size.width();
    const int height = shape.size.height();
    const int oldWidth = shape_.size.width();
    const int oldHeight = shape_.size.height();
    const std::uint32_t background = ColorToPixel(host_.background());
    if (width <= capacity_.width() && height <= capacity_.height()) {
        // Kept in place: the rows keep their stride, and what the old size did not show is
        // erased, to be drawn by the next repaint.
        const std::ptrdiff_t stride = capacity_.width();
        for (int y = 0; y < height; ++y) {
            std::uint32_t* row = pixels_.get() + y * stride;
            std::fill(row + (y < oldHeight ? std::min(oldWidth, width) : 0), row + width,
                      background);
        }
    } else {
        // Not the throwing new: a sanitizer ends the process where that one fails.
        std::unique_ptr<std::uint32_t[]> pixels(
            new (std::nothrow)
                std::uint32_t[static_cast<std::size_t>(width) * static_cast<std::size_t>(height)]);
        if (pixels == nullptr) {
            return false;
        }
        const int keptWidth = std::min(width, oldWidth);
        const int keptHeight = std::min(height, oldHeight);
        for (int y = 0; y < height; ++y) {
            std::uint32_t* row = pixels.get() + static_cast<std::ptrdiff_t>(y) * width;
            int from = 0;
            if (y < keptHeight) {
                std::copy_n(pixels_.get() + static_cast<std::ptrdiff_t>(y) * capacity_.width(),
                            keptWidth, row);
                from = keptWidth;
            }
            std::fill(row + from, row + width, background);
        }
        pixels_ = std::move(pixels);
        capacity_ = shape.size;
    }
    shape_ = shape;
    valid_ = valid_.boundedTo(shape.size);
    AttachSurface();
    return true;
}

std::vector<DeviceRect> DrawingArea::Exposed() const {
    const int width = shape_.size.width();
    const int height = shape_.size.height();
    std::vector<DeviceRect> strips;
    if (valid_.width() < width) {
        strips.push_back({valid_.width(), 0, width, height});
    }
    if (valid_.height() < height) {
        strips.push_back({0, valid_.height(), valid_.width(), height});
    }
    return strips;
}

QImage DrawingArea::View() const {
    return {reinterpret_cast<const uchar*>(pixels_.get()), shape_.size.width(),
            shape_.size.height(), static_cast<qsizetype>(capacity_.width()) * 4,
            QImage::Format_RGB32};
}

QImage DrawingArea::Surface() const {
    if (pixels_ != nullptr) {
        QImage copy = View().copy();
        copy.setDevicePixelRatio(shape_.scale.Ratio());
        return copy;
    }
    const Shape wanted = WantedShape();
    QImage blank(wanted.size, QImage::Format_RGB32);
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
    const DeviceScale scale = shape_.scale;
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
    if (pixels_ != nullptr) {
        std::fill_n(pixels_.get(),
                    static_cast<std::size_t>(capacity_.width()) *
                        static_cast<std::size_t>(capacity_.height()),
                    ColorToPixel(host_.background()));
    }
    painting_ = true;
    RaiseEvent(host_.paint);
    painting_ = false;
    // The surface may have been made by the paint itself.
    valid_ = pixels_ != nullptr ? shape_.size : QSize(0, 0);
}

void DrawingArea::RedrawExposed() {
    const std::vector<DeviceRect> strips = Exposed();
    if (strips.empty()) {
        return;
    }
    // The strips hold the form's colour and any figure drawn at once since the resize; every
    // figure drawn again over them in order leaves what a whole repaint would.
    ClipCanvas(canvas_, strips);
    painting_ = true;
    RaiseEvent(host_.paint);
    painting_ = false;
    ClipCanvas(canvas_, {});
    valid_ = shape_.size;
}

void DrawingArea::paintEvent(QPaintEvent* event) {
    AdaptSurface();
    if (needsRedraw_) {
        needsRedraw_ = false;
        Redraw();
    } else if (pixels_ != nullptr) {
        RedrawExposed();
    }
    // Device pixels are copied as they are: the painter's own scaling is undone, so the
    // surface reaches the screen without resampling at any scale.
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    painter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    const QRect shown = pixels_ != nullptr ? QRect(QPoint(), shape_.size) : QRect();
    const QImage view = pixels_ != nullptr ? View() : QImage();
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
    if (pixels_ == nullptr) {
        needsRedraw_ = true;
    }
}

bool DrawingArea::IsSecondClick(const Press& press) const {
    // A platform that reports a double click is taken at its word; a plain press makes one
    // with the press before it by the desktop's interval and distance.
    if (press.kind == QEvent::MouseButtonDblClick) {
        return true;
    }
    const QStyleHints& hints = *QGuiApplication::styleHints();
    return pairStart_.valid && pairStart_.button == press.button &&
           press.time - pairStart_.time <= hints.mouseDoubleClickInterval() &&
           (press.at - pairStart_.at).manhattanLength() <= hints.startDragDistance();
}

void DrawingArea::RaisePress(const QMouseEvent& event) {
    const Press press{true, event.type(), event.button(), static_cast<qint64>(event.timestamp()),
                      event.position().toPoint()};
    // Presses that a control ignores (a right press on a button, say) come up to the window;
    // they belong to the control, not to the drawing.
    if (childAt(press.at) != nullptr) {
        return;
    }
    // Qt's widgets get the second press of a double click only as a double-click event, but a
    // platform may deliver both a press and a double click for it: the same button, time and
    // place under the other kind is the same press, raised once.
    if (lastRaised_.valid && lastRaised_.kind != press.kind && lastRaised_.button == press.button &&
        lastRaised_.time == press.time && lastRaised_.at == press.at) {
        return;
    }
    const bool second = IsSecondClick(press);
    lastRaised_ = press;
    // A third press starts a new pair, as on the desktop.
    pairStart_ = second ? Press{} : press;
    const auto button = ButtonOf(press.button);
    if (!button) {
        return;
    }
    RaiseEvent(host_.press, *button, ShiftOf(event, second), press.at.x(), press.at.y());
}

void DrawingArea::mousePressEvent(QMouseEvent* event) {
    RaisePress(*event);
}

void DrawingArea::mouseDoubleClickEvent(QMouseEvent* event) {
    RaisePress(*event);
}
