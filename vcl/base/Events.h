// The handler types that controls and forms raise.
#pragma once

#include "TObject.h"
#include "TShiftState.h"

#include <cstdint>
#include <functional>

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

// A key's virtual-key code: 'A' to 'Z' and '0' to '9' for letters and digits. A handler that
// sets it to 0 has taken the key, and the control with the focus does not see it.
using Word = std::uint16_t;
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
