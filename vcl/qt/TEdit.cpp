// An edit field as a QLineEdit: its text, bounded in length, and OnChange on every change.
#include "../TEdit.h"

#include "../EventGuard.h"
#include "ControlImpl.h"
#include "Internal.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// Far beyond any integer a user means: the longest without leading zeros, "-2147483648", has 11
// characters. A longer paste is cut here, as the field shows it, before it is converted; so no
// paste of megabytes stays in the field's undo history or in the error box.
constexpr int kMaxLength = 255;

} // namespace

TEdit::TEdit() : TControl(std::make_unique<Impl>(std::make_unique<QLineEdit>())) {
    auto* field = &WidgetAs<QLineEdit>(*this);
    field->setFocusPolicy(Qt::StrongFocus);
    field->setMaxLength(kMaxLength);
    // textChanged rather than textEdited: the program's own SetText must raise OnChange too.
    QObject::connect(field, &QLineEdit::textChanged, field,
                     [this](const QString&) { RaiseEvent(OnChange, this); });
}

String TEdit::Text() const {
    return WidgetAs<QLineEdit>(*this).text().toStdString();
}

void TEdit::SetText(const String& text) {
    WidgetAs<QLineEdit>(*this).setText(QString::fromStdString(text));
}

bool TEdit::CanUndo() const {
    return WidgetAs<QLineEdit>(*this).isUndoAvailable();
}

void TEdit::Undo() {
    WidgetAs<QLineEdit>(*this).undo();
}

void TEdit::ClearUndo() {
    auto& field = WidgetAs<QLineEdit>(*this);
    if (!field.isUndoAvailable() && !field.isRedoAvailable()) {
        return;
    }
    // Setting the text is QLineEdit's one way to forget its undo steps. The text stays the same,
    // so no OnChange comes of it; the caret and the selection are put back where they were.
    const int cursor = field.cursorPosition();
    const int selectionStart = field.selectionStart();
    const int selectionLength = field.selectionLength();
    const QSignalBlocker quiet(field);
    field.setText(field.text());
    if (selectionStart >= 0 && selectionLength > 0) {
        // The caret ends the selection at the side it was on.
        if (cursor == selectionStart) {
            field.setSelection(selectionStart + selectionLength, -selectionLength);
        } else {
            field.setSelection(selectionStart, selectionLength);
        }
    } else {
        field.setCursorPosition(cursor);
    }
}
