// The form's input, checked for memory and then previewed, at the one place each event passes.
#include "FormEventFilter.h"

#include "../session-qt/MemoryGuard.h"
#include "InputTranslation.h"
#include "WidgetGeometry.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <utility>

FormEventFilter::FormEventFilter(QWidget& window, KeyPreview preview)
    : QObject(&window), window_(window), preview_(std::move(preview)) {}

void FormEventFilter::WatchNativeWindow() {
    // Installed once however often this runs.
    if (QWindow* const native = window_.windowHandle(); native != nullptr) {
        native->installEventFilter(this);
    }
}

void FormEventFilter::WatchControl(QWidget& control) {
    control.installEventFilter(this);
}

bool FormEventFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::ChildPolished:
        break;
    default:
        // Paints, moves and the rest pass untouched, and cost no more than this.
        return false;
    }
    if (watched->isWidgetType()) {
        return AtWidget(*static_cast<QWidget*>(watched), *event);
    }
    if (watched == window_.windowHandle() && QApplication::activeModalWidget() == nullptr) {
        return AtNativeWindow(*event);
    }
    return false;
}

bool FormEventFilter::AtNativeWindow(QEvent& event) {
    // Qt passes what the window is handed on to an open popup, which checks it itself.
    if (QApplication::activePopupWidget() != nullptr) {
        return false;
    }
    switch (event.type()) {
    case QEvent::MouseButtonPress: {
        const auto& press = static_cast<const QMouseEvent&>(event);
        const bool refused = RefuseInputWhenShort(LargestScreen);
        lastPress_ = CheckedPress{press.timestamp(), press.button(), refused};
        return refused;
    }
    case QEvent::MouseButtonDblClick: {
        const auto& press = static_cast<const QMouseEvent&>(event);
        if (lastPress_ && lastPress_->time == press.timestamp() &&
            lastPress_->button == press.button()) {
            return lastPress_->refused;
        }
        return RefuseInputWhenShort(LargestScreen);
    }
    case QEvent::KeyPress: {
        if (RefuseInputWhenShort(LargestScreen)) {
            return true;
        }
        const std::optional<KeyDown> down = KeyDownOf(static_cast<const QKeyEvent&>(event));
        if (!down) {
            return false;
        }
        Word key = down->key;
        return preview_(key, down->shift);
    }
    case QEvent::Drop:
        return RefuseInputWhenShort(LargestScreen);
    default:
        return false;
    }
}

bool FormEventFilter::AtWidget(QWidget& widget, QEvent& event) {
    if (event.type() == QEvent::ChildPolished) {
        // A popup a control opens (a field's own menu) is a window of its own.
        if (QObject* const child = static_cast<const QChildEvent&>(event).child();
            child->isWidgetType() && static_cast<QWidget*>(child)->isWindow()) {
            child->installEventFilter(this);
        }
        return false;
    }
    if (QApplication::activeModalWidget() != nullptr) {
        return false;
    }
    switch (event.type()) {
    case QEvent::InputMethod:
        // Sent to the control with the focus, and to nothing before it.
        return RefuseInputWhenShort(LargestScreen);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
        // A control's presses and keys passed the native window; a popup's come here first.
        return widget.isWindow() && RefuseInputWhenShort(LargestScreen);
    default:
        return false;
    }
}
