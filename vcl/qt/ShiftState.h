// The shift state of the original platform from Qt's modifier keys and mouse buttons.
#pragma once

#include "TShiftState.h"

#include <Qt>

// The modifier keys and the mouse buttons held.
inline TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    struct Flag {
        Qt::KeyboardModifier key;
        Qt::MouseButton button;
        TShiftStateEnum member;
    };
    constexpr Flag flags[] = {
        {Qt::ShiftModifier, Qt::NoButton, ssShift}, {Qt::ControlModifier, Qt::NoButton, ssCtrl},
        {Qt::AltModifier, Qt::NoButton, ssAlt},     {Qt::NoModifier, Qt::LeftButton, ssLeft},
        {Qt::NoModifier, Qt::RightButton, ssRight}, {Qt::NoModifier, Qt::MiddleButton, ssMiddle},
    };
    TShiftState shift;
    for (const Flag& flag : flags) {
        if ((flag.key != Qt::NoModifier && modifiers.testFlag(flag.key)) ||
            (flag.button != Qt::NoButton && buttons.testFlag(flag.button))) {
            shift << flag.member;
        }
    }
    return shift;
}
