// A static caption; it takes no focus, and presses on it are not the form's.
#pragma once

#include "TControl.h"

class TLabel : public TControl {
public:
    TLabel();

    [[nodiscard]] String Caption() const;
    void SetCaption(const String& caption);

    // The control the label names for screen readers, and whose focus its mnemonic moves.
    void SetFocusControl(TControl* control);

    // A label grows to fit its caption so that no font clips it.
    void SetBounds(int left, int top, int width, int height) override;
    bool ReadProperty(const PropertyReader& property) override;
    void ResolveNames(const ControlLookup& find) override;

private:
    String focusControlName_;
    int focusControlLine_ = 0;
};
