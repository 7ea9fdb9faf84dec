// An edit field as a QLineEdit: its text, bounded in length, and OnChange on every change.
#include "../TEdit.h"

#include "../EventGuard.h"
#include "ControlImpl.h"
#include "Internal.h"

#include <QLineEdit>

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
