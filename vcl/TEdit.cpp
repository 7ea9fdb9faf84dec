/*
 * Wraps a QLineEdit as a form control: the text lives only in the widget, converted between UTF-8
 * and QString on each call, and the widget's change signal is passed on through OnChange.
 */
#include "TEdit.h"

#include "EventGuard.h"
#include "PropertyReader.h"
#include "qt/ControlImpl.h"

#include <QLineEdit>

TEdit::TEdit() : TControl(std::make_unique<Impl>(std::make_unique<QLineEdit>())) {
    auto* field = Widget().As<QLineEdit>();
    field->setFocusPolicy(Qt::StrongFocus);
    // textChanged rather than textEdited: the program's own SetText must raise OnChange too.
    QObject::connect(field, &QLineEdit::textChanged, field,
                     [this](const QString&) { RaiseEvent(OnChange, this); });
}

String TEdit::Text() const {
    return Widget().As<QLineEdit>()->text().toStdString();
}

void TEdit::SetText(const String& text) {
    Widget().As<QLineEdit>()->setText(QString::fromStdString(text));
}

// Names that are not the field's own go on to TControl. An OnChange read before Text is already
// set when SetText runs.
bool TEdit::ReadProperty(const PropertyReader& property) {
    const String& name = property.Name();
    if (name == "OnChange") {
        OnChange = property.NotifyEvent();
    } else if (name == "Text") {
        SetText(property.Text());
    } else {
        return TControl::ReadProperty(property);
    }
    return true;
}
