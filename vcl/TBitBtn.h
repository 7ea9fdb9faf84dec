// A push button; Space and Enter press it while it has the focus.
#pragma once

#include "Events.h"
#include "TControl.h"

class TBitBtn : public TControl {
public:
    TBitBtn();

    [[nodiscard]] String Caption() const;
    void SetCaption(const String& caption);

    // Presses the button as a user would, raising OnClick.
    void Click();

    TNotifyEvent OnClick;

    bool ReadProperty(const PropertyReader& property) override;
};
