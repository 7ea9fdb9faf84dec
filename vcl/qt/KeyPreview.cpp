// The form's key preview on Qt: an application event filter over the form's window.
#include "KeyPreview.h"

#include "ShiftState.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <array>
#include <utility>

namespace {

struct NamedKey {
    int qt;
    Word virtualKey;
};

constexpr std::array namedKeys{
    NamedKey{Qt::Key_Backspace, 0x08}, NamedKey{Qt::Key_Tab, 0x09},
    NamedKey{Qt::Key_Return, 0x0D},    NamedKey{Qt::Key_Enter, 0x0D},
    NamedKey{Qt::Key_Escape, 0x1B},    NamedKey{Qt::Key_Space, 0x20},
    NamedKey{Qt::Key_PageUp, 0x21},    NamedKey{Qt::Key_PageDown, 0x22},
    NamedKey{Qt::Key_End, 0x23},       NamedKey{Qt::Key_Home, 0x24},
    NamedKey{Qt::Key_Left, 0x25},      NamedKey{Qt::Key_Up, 0x26},
    NamedKey{Qt::Key_Right, 0x27},     NamedKey{Qt::Key_Down, 0x28},
    NamedKey{Qt::Key_Insert, 0x2D},    NamedKey{Qt::Key_Delete, 0x2E},
};

} // namespace

Word VirtualKeyOf(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        // Qt's codes for them are their upper-case characters, as the original platform's are.
        return static_cast<Word>(qtKey);
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        return static_cast<Word>(0x70 + (qtKey - Qt::Key_F1));
    }
    for (const NamedKey& key : namedKeys) {
        if (key.qt == qtKey) {
            return key.virtualKey;
        }
    }
    return 0;
}

KeyPreview::KeyPreview(QWidget& window, Handler handler)
    : QObject(&window), window_(window), handler_(std::move(handler)) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != &window_) {
        return false;
    }
    const auto& press = static_cast<const QKeyEvent&>(*event);
    Word key = VirtualKeyOf(press.key());
    if (key == 0) {
        return false;
    }
    return handler_(key, ShiftOf(press.modifiers(), QGuiApplication::mouseButtons()));
}
