// A push button as a QPushButton: its caption, and OnClick when it is pressed.
#include "../TBitBtn.h"

#include "../EventGuard.h"
#include "ControlImpl.h"
#include "Internal.h"

#include <QPushButton>

TBitBtn::TBitBtn() : TControl(std::make_unique<Impl>(std::make_unique<QPushButton>())) {
    auto* button = &WidgetAs<QPushButton>(*this);
    button->setFocusPolicy(Qt::StrongFocus);
    // Outside a dialog Qt's buttons ignore Enter unless they are auto-default.
    button->setAutoDefault(true);
    QObject::connect(button, &QPushButton::clicked, button,
                     [this](bool) { RaiseEvent(OnClick, this); });
}

String TBitBtn::Caption() const {
    return WidgetAs<QPushButton>(*this).text().toStdString();
}

void TBitBtn::SetCaption(const String& caption) {
    WidgetAs<QPushButton>(*this).setText(QString::fromStdString(caption));
}

void TBitBtn::Click() {
    WidgetAs<QPushButton>(*this).click();
}
