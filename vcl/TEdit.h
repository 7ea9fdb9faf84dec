// A single-line text field of at most 255 characters whose OnChange follows every change of its
// text.
#pragma once

#include "Events.h"
#include "TControl.h"

class TEdit : public TControl {
public:
    TEdit();

    [[nodiscard]] String Text() const;
    // Raises OnChange when the text differs from what the field holds.
    void SetText(const String& text);

    TNotifyEvent OnChange;

    bool ReadProperty(const PropertyReader& property) override;
};
