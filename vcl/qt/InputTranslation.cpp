// Buttons, shift state, virtual keys and double clicks, by tables and the desktop's settings.
#include "InputTranslation.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <array>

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

struct ShiftFlag {
    Qt::KeyboardModifier key;
    Qt::MouseButton button;
    TShiftStateEnum member;
};

constexpr std::array shiftFlags{
    ShiftFlag{Qt::ShiftModifier, Qt::NoButton, ssShift},
    ShiftFlag{Qt::ControlModifier, Qt::NoButton, ssCtrl},
    ShiftFlag{Qt::AltModifier, Qt::NoButton, ssAlt},
    ShiftFlag{Qt::NoModifier, Qt::LeftButton, ssLeft},
    ShiftFlag{Qt::NoModifier, Qt::RightButton, ssRight},
    ShiftFlag{Qt::NoModifier, Qt::MiddleButton, ssMiddle},
};

} // namespace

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

TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState shift;
    for (const ShiftFlag& flag : shiftFlags) {
        if ((flag.key != Qt::NoModifier && modifiers.testFlag(flag.key)) ||
            (flag.button != Qt::NoButton && buttons.testFlag(flag.button))) {
            shift << flag.member;
        }
    }
    return shift;
}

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

std::optional<KeyDown> KeyDownOf(const QKeyEvent& event) {
    const Word key = VirtualKeyOf(event.key());
    if (key == 0) {
        return std::nullopt;
    }
    return KeyDown{key, ShiftOf(event.modifiers(), QGuiApplication::mouseButtons())};
}

bool ClickPairing::IsSecond(const Press& press) const {
    // A platform that reports a double click is taken at its word; a plain press makes one
    // with the press before it by the desktop's interval and distance.
    if (press.kind == QEvent::MouseButtonDblClick) {
        return true;
    }
    const QStyleHints& hints = *QGuiApplication::styleHints();
    return pairStart_ && pairStart_->button == press.button &&
           press.time - pairStart_->time <= hints.mouseDoubleClickInterval() &&
           (press.at - pairStart_->at).manhattanLength() <= hints.startDragDistance();
}

ClickPairing::Click ClickPairing::Pair(const Press& press) {
    // Qt's widgets get the second press of a double click only as a double-click event, but a
    // platform may deliver both a press and a double click for it: the same button, time and
    // place under the other kind is the same press.
    if (lastRaised_ && lastRaised_->kind != press.kind && lastRaised_->button == press.button &&
        lastRaised_->time == press.time && lastRaised_->at == press.at) {
        return Click::Repeated;
    }
    const bool second = IsSecond(press);
    lastRaised_ = press;
    if (second) {
        pairStart_.reset();
        return Click::Double;
    }
    pairStart_ = press;
    return Click::Single;
}

std::optional<MouseDown> MouseDownOf(ClickPairing& pairing, const QMouseEvent& event) {
    const ClickPairing::Press press{event.type(), event.button(),
                                    static_cast<qint64>(event.timestamp()),
                                    event.position().toPoint()};
    const ClickPairing::Click click = pairing.Pair(press);
    const std::optional<TMouseButton> button = ButtonOf(press.button);
    if (click == ClickPairing::Click::Repeated || !button) {
        return std::nullopt;
    }
    TShiftState shift = ShiftOf(event.modifiers(), event.buttons() | event.button());
    if (click == ClickPairing::Click::Double) {
        shift << ssDouble;
    }
    return MouseDown{*button, shift, press.at.x(), press.at.y()};
}
