#include "DrawingArea.h"

#include "../EventGuard.h"
#include "../TForm.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleHints>
#include <algorithm>
#include <cmath>
#include <optional>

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

struct ShiftFlag {
    Qt::KeyboardModifier key;
    Qt::MouseButton button;
    TShiftStateEnum member;
};

constexpr ShiftFlag shiftFlags[] = {
    {Qt::ShiftModifier, Qt::NoButton, ssShift}, {Qt::ControlModifier, Qt::NoButton, ssCtrl},
    {Qt::AltModifier, Qt::NoButton, ssAlt},     {Qt::NoModifier, Qt::LeftButton, ssLeft},
    {Qt::NoModifier, Qt::RightButton, ssRight}, {Qt::NoModifier, Qt::MiddleButton, ssMiddle},
};

// Every button held at the press, the pressed one included, and the modifier keys.
TShiftState ShiftOf(const QMouseEvent& event, bool doubleClick) {
    TShiftState shift;
    const Qt::MouseButtons buttons = event.buttons() | event.button();
    for (const ShiftFlag& flag : shiftFlags) {
        if ((flag.key != Qt::NoModifier && event.modifiers().testFlag(flag.key)) ||
            (flag.button != Qt::NoButton && buttons.testFlag(flag.button))) {
            shift << flag.member;
        }
    }
    if (doubleClick) {
        shift << ssDouble;
    }
    return shift;
}

} // namespace

DrawingArea::DrawingArea(TForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // As on Windows, the client area takes no keyboard focus: a press on it leaves the caret
    // in the field being edited.
    setFocusPolicy(Qt::NoFocus);
}

TCanvas& DrawingArea::Canvas() {
    EnsureSurface();
    return canvas_;
}

void DrawingArea::InvalidateSurface() {
    needsRedraw_ = true;
    update();
}

void DrawingArea::EnsureSurface() {
    const int scale = std::max(1, static_cast<int>(std::lround(devicePixelRatioF())));
    const QSize device = size() * scale;
    if (surface_.size() == device && scale_ == scale && !surface_.isNull()) {
        return;
    }
    scale_ = scale;
    surface_ = QImage(device, QImage::Format_RGB32);
    surface_.setDevicePixelRatio(scale);
    surface_.fill(ColorToPixel(form_.Color()));
    const PixelBuffer buffer{reinterpret_cast<std::uint32_t*>(surface_.bits()), surface_.width(),
                             surface_.height(), surface_.bytesPerLine() / 4};
    canvas_.Attach(buffer, scale, [this](const DeviceRect& rect) { Damage(rect); });
    needsRedraw_ = true;
}

void DrawingArea::Damage(const DeviceRect& rect) {
    if (painting_) {
        return;
    }
    const int left = rect.left / scale_;
    const int top = rect.top / scale_;
    const int right = (rect.right + scale_ - 1) / scale_;
    const int bottom = (rect.bottom + scale_ - 1) / scale_;
    update(left, top, right - left, bottom - top);
}

void DrawingArea::Redraw() {
    surface_.fill(ColorToPixel(form_.Color()));
    painting_ = true;
    RaiseEvent(form_.OnPaint, &form_);
    painting_ = false;
}

void DrawingArea::paintEvent(QPaintEvent* event) {
    EnsureSurface();
    if (needsRedraw_) {
        needsRedraw_ = false;
        Redraw();
    }
    QPainter painter(this);
    for (const QRect& rect : event->region()) {
        const QRect source(rect.topLeft() * scale_, rect.size() * scale_);
        painter.drawImage(rect, surface_, source);
    }
}

void DrawingArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    EnsureSurface();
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
    RaiseEvent(form_.OnMouseDown, &form_, *button, ShiftOf(event, second), press.at.x(),
               press.at.y());
}

void DrawingArea::mousePressEvent(QMouseEvent* event) {
    RaisePress(*event);
}

void DrawingArea::mouseDoubleClickEvent(QMouseEvent* event) {
    RaisePress(*event);
}
