#include "FormWindow.h"

#include "../EventGuard.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int maxFrameFits = 4;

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

TShiftState ShiftOf(const QMouseEvent& event, bool doubleClick) {
    TShiftState shift;
    const Qt::MouseButtons buttons = event.buttons() | event.button();
    const Qt::KeyboardModifiers keys = event.modifiers();
    if (buttons & Qt::LeftButton) {
        shift << ssLeft;
    }
    if (buttons & Qt::RightButton) {
        shift << ssRight;
    }
    if (buttons & Qt::MiddleButton) {
        shift << ssMiddle;
    }
    if (keys & Qt::ShiftModifier) {
        shift << ssShift;
    }
    if (keys & Qt::ControlModifier) {
        shift << ssCtrl;
    }
    if (keys & Qt::AltModifier) {
        shift << ssAlt;
    }
    if (doubleClick) {
        shift << ssDouble;
    }
    return shift;
}

} // namespace

TForm::Window::Window(TForm& form) : form_(form) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

void TForm::Window::SetOuterBounds(const QRect& bounds) {
    wantedOuter_ = bounds;
    FitFrame();
}

QRect TForm::Window::OuterBounds() const {
    return isWindow() && testAttribute(Qt::WA_WState_Created) ? frameGeometry() : wantedOuter_;
}

void TForm::Window::FitFrame() {
    // Until the window manager reports a frame the client area takes the whole outer size;
    // once it does, the client shrinks by the frame so that the outer bounds stay as asked.
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    const QSize client(std::max(1, wantedOuter_.width() - frame.left() - frame.right()),
                       std::max(1, wantedOuter_.height() - frame.top() - frame.bottom()));
    if (size() != client) {
        resize(client);
    }
    if (pos() != wantedOuter_.topLeft()) {
        move(wantedOuter_.topLeft());
    }
}

bool TForm::Window::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::WinIdChange:
        // A window manager that will not take the size must not make this loop.
        if (frameFits_ < maxFrameFits && !wantedOuter_.isNull() && windowHandle() != nullptr &&
            !windowHandle()->frameMargins().isNull() &&
            frameGeometry().size() != wantedOuter_.size()) {
            ++frameFits_;
            FitFrame();
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

TCanvas& TForm::Window::Canvas() {
    EnsureSurface();
    return canvas_;
}

void TForm::Window::InvalidateSurface() {
    needsRedraw_ = true;
    update();
}

void TForm::Window::EnsureSurface() {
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

void TForm::Window::Damage(const DeviceRect& rect) {
    if (painting_) {
        return;
    }
    const int left = rect.left / scale_;
    const int top = rect.top / scale_;
    const int right = (rect.right + scale_ - 1) / scale_;
    const int bottom = (rect.bottom + scale_ - 1) / scale_;
    update(left, top, right - left, bottom - top);
}

void TForm::Window::Redraw() {
    surface_.fill(ColorToPixel(form_.Color()));
    painting_ = true;
    RaiseEvent(form_.OnPaint, &form_);
    painting_ = false;
}

void TForm::Window::paintEvent(QPaintEvent* event) {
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

void TForm::Window::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    EnsureSurface();
}

bool TForm::Window::IsSecondClick(const QMouseEvent& event) {
    // Qt follows the second press of a double click with a separate double-click event; the
    // press itself must already say it is one, so the rule is applied here, at the press.
    const QPoint at = event.position().toPoint();
    const auto time = static_cast<qint64>(event.timestamp());
    const bool second = lastPress_.valid && lastPress_.button == event.button() &&
                        time - lastPress_.time <= QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
                        (at - lastPress_.at).manhattanLength() <= QGuiApplication::styleHints()->startDragDistance();
    // A third press starts a new pair, as on the desktop.
    lastPress_ = {!second, event.button(), time, at};
    return second;
}

void TForm::Window::mousePressEvent(QMouseEvent* event) {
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

void TForm::Window::mouseDoubleClickEvent(QMouseEvent* event) {
    // The press before it has already been raised, marked as the second of a double click.
    event->accept();
}

void TForm::Window::closeEvent(QCloseEvent* event) {
    event->accept();
    if (mainForm_) {
        QCoreApplication::quit();
    }
}
