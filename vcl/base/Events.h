// The handler types that controls and forms raise.
#pragma once

#include "TObject.h"
#include "TShiftState.h"

#include <functional>

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
