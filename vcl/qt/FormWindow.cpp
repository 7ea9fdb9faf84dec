// The Qt window of a form: its outer bounds, its frame and its close.
#include "FormWindow.h"

#include "../EventGuard.h"
#include "FormEventFilter.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace {

// The drawing area sees only the form's colour, its OnPaint and its OnMouseDown.
DrawingArea::Host HostOf(TForm& form) {
    return {
        [&form] { return form.Color(); },
        [&form] {
            if (form.OnPaint) {
                form.OnPaint(&form);
            }
        },
        [&form](TMouseButton button, TShiftState shift, int x, int y) {
            if (form.OnMouseDown) {
                form.OnMouseDown(&form, button, shift, x, y);
            }
        },
    };
}

} // namespace

FormWindow::FormWindow(TForm& form)
    : area_(new DrawingArea(HostOf(form), this)),
      input_(new FormEventFilter(*this, [&form](Word& key, TShiftState shift) {
          if (!form.KeyPreview() || !form.OnKeyDown) {
              return false;
          }
          RaiseEvent(form.OnKeyDown, &form, key, shift);
          return key == 0;
      })) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FormWindow::WatchControl(QWidget& control) {
    input_->WatchControl(control);
}

void FormWindow::SetOuterBounds(const QRect& bounds) {
    designedOuter_ = wantedOuter_ = bounds;
    FitFrame();
}

QRect FormWindow::Placed(const QMargins& frame) const {
    // The screen under the designed place, else the primary one.
    const QScreen* screen = QGuiApplication::screenAt(designedOuter_.topLeft());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return designedOuter_;
    }
    const QRect available = screen->availableGeometry();
    if (request_) {
        return RequestedOuter(*request_, designedOuter_, frame, screen->geometry(), available);
    }
    return FitToArea(designedOuter_, available);
}

void FormWindow::PlaceOnScreen() {
    if (placed_ || designedOuter_.isNull()) {
        return;
    }
    placed_ = true;
    wantedOuter_ = Placed(QMargins());
    FitFrame();
}

QRect FormWindow::OuterBounds() const {
    return isWindow() && testAttribute(Qt::WA_WState_Created) ? frameGeometry() : wantedOuter_;
}

void FormWindow::FitFrame() {
    // Until the window manager reports a frame the client area takes the whole outer size;
    // once it does, the client shrinks by the frame so that the outer bounds stay as asked.
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    const QSize client(std::max(1, wantedOuter_.width() - frame.left() - frame.right()),
                       std::max(1, wantedOuter_.height() - frame.top() - frame.bottom()));
    if (size() != client) {
        resize(client);
    }
    // A hidden window gets its resize event only when shown; the area, and so the canvas,
    // takes the client size at once.
    area_->setGeometry(QRect(QPoint(), client));
    if (pos() != wantedOuter_.topLeft()) {
        move(wantedOuter_.topLeft());
    }
}

bool FormWindow::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::WinIdChange:
        // The platform hands the form's input to its native window, made anew with the id.
        input_->WatchNativeWindow();
        // At a scale factor other than 1, Qt tells the window manager a resize increment of 1
        // with a base size of -1 by -1 unless the window has one; fluxbox adds that to the size,
        // and the client area becomes 65535 pixels each way.
        if (windowHandle() != nullptr && QGuiApplication::platformName() == QLatin1String("xcb")) {
            windowHandle()->setBaseSize(QSize(0, 0));
        }
        [[fallthrough]];
    case QEvent::Show:
    case QEvent::Move:
        // The designed bounds are where the window starts: they are fitted to the frame once,
        // when the window manager first reports one. Every size, place and state given after
        // that (a drag of the frame, maximising, full screen, minimising) is the user's.
        if (!frameFitted_ && !wantedOuter_.isNull() && windowHandle() != nullptr &&
            !windowHandle()->frameMargins().isNull()) {
            frameFitted_ = true;
            if (placed_) {
                wantedOuter_ = Placed(windowHandle()->frameMargins());
            }
            // The widget's own frame geometry may still lack the frame just reported.
            if (geometry().marginsAdded(windowHandle()->frameMargins()) != wantedOuter_) {
                FitFrame();
            }
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    area_->setGeometry(rect());
}

void FormWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (mainForm_) {
        QCoreApplication::quit();
    }
}
