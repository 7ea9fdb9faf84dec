#include "FormWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWindow>
#include <algorithm>

namespace {

// A window manager that will not take the size must not make the fitting loop.
constexpr int maxFrameFits = 4;

} // namespace

TForm::Window::Window(TForm& form) : area_(new DrawingArea(form, this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    // A hidden window gets its resize event only when shown; the area, and so the canvas,
    // takes the client size at once.
    area_->setGeometry(QRect(QPoint(), client));
    if (pos() != wantedOuter_.topLeft()) {
        move(wantedOuter_.topLeft());
    }
}

bool TForm::Window::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::WinIdChange:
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

void TForm::Window::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    area_->setGeometry(rect());
}

void TForm::Window::closeEvent(QCloseEvent* event) {
    event->accept();
    if (mainForm_) {
        QCoreApplication::quit();
    }
}
