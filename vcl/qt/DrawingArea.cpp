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
    setFocusPolicy(Qt::ClickFocus);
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

bool DrawingArea::IsSecondClick(const QMouseEvent& event) {
    // Qt follows the second press of a double click with a separate double-click event; the
    // press itself must already say it is one, so the rule is applied here, at the press.
    const QPoint at = event.position().toPoint();
    const auto time = static_cast<qint64>(event.timestamp());
    const bool second =
        lastPress_.valid && lastPress_.button == event.button() &&
        time - lastPress_.time <= QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
        (at - lastPress_.at).manhattanLength() <=
            QGuiApplication::styleHints()->startDragDistance();
    // A third press starts a new pair, as on the desktop.
    lastPress_ = {!second, event.button(), time, at};
    return second;
}

void DrawingArea::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Presses that a control ignores (a right press on a button, say) come up to the window;
    // they belong to the control, not to the drawing.
    if (childAt(at) != nullptr) {
        return;
    }
    const bool doubleClick = IsSecondClick(*event);
    const auto button = ButtonOf(event->button());
    if (!button) {
        return;
    }
    RaiseEvent(form_.OnMouseDown, &form_, *button, ShiftOf(*event, doubleClick), at.x(), at.y());
}

void DrawingArea::mouseDoubleClickEvent(QMouseEvent* event) {
    // The press before it has already been raised, marked as the second of a double click.
    event->accept();
}
