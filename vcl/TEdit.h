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

    // The field's own undo of what was typed in it, one step at a time: whether there is a step
    // to take back, taking it (OnChange follows), and forgetting them all, the text left as it is.
    [[nodiscard]] bool CanUndo() const;
    void Undo();
    void ClearUndo();

    TNotifyEvent OnChange;

    bool ReadProperty(const PropertyReader& property) override;
};
