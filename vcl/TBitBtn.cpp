/*
 * Wraps a QPushButton as a control: the caption lives in the Qt widget alone, and user presses and
 * Click both reach OnClick through the one clicked connection.
 */
#include "TBitBtn.h"

#include "EventGuard.h"
#include "PropertyReader.h"
#include "qt/ControlImpl.h"

#include <QPushButton>

TBitBtn::TBitBtn() : TControl(std::make_unique<Impl>(std::make_unique<QPushButton>())) {
    auto* button = Widget().As<QPushButton>();
    button->setFocusPolicy(Qt::StrongFocus);
    // Outside a dialog Qt's buttons ignore Enter unless they are auto-default.
    button->setAutoDefault(true);
    // OnClick is looked up at each press, so a handler assigned after construction, as
    // ReadProperty does, needs no new connection.
    QObject::connect(button, &QPushButton::clicked, button,
                     [this](bool) { RaiseEvent(OnClick, this); });
}

String TBitBtn::Caption() const {
    return Widget().As<QPushButton>()->text().toStdString();
}

void TBitBtn::SetCaption(const String& caption) {
    Widget().As<QPushButton>()->setText(QString::fromStdString(caption));
}

void TBitBtn::Click() {
    Widget().As<QPushButton>()->click();
}

bool TBitBtn::ReadProperty(const PropertyReader& property) {
    const String& name = property.Name();
    if (name == "Caption") {
        SetCaption(property.Text());
    } else if (name == "OnClick") {
        OnClick = property.NotifyEvent();
    } else {
        // Names not matched above go to the base class, whose result tells the caller whether the
        // property was taken.
        return TControl::ReadProperty(property);
    }
    return true;
}
