// A label as a QLabel: its caption, sized to fit, and the field that its mnemonic focuses.
#include "../TLabel.h"

#include "ControlImpl.h"
#include "Internal.h"

#include <QLabel>
#include <algorithm>

TLabel::TLabel() : TControl(std::make_unique<Impl>(std::make_unique<QLabel>())) {
    WidgetOf(*this).setFocusPolicy(Qt::NoFocus);
}

String TLabel::Caption() const {
    return WidgetAs<QLabel>(*this).text().toStdString();
}

void TLabel::SetCaption(const String& caption) {
    WidgetAs<QLabel>(*this).setText(QString::fromStdString(caption));
    SetBounds(Left(), Top(), Width(), Height());
}

void TLabel::SetBounds(int left, int top, int width, int height) {
    const QSize hint = WidgetOf(*this).sizeHint();
    TControl::SetBounds(left, top, std::max(width, hint.width()), std::max(height, hint.height()));
}

void TLabel::SetFocusControl(TControl* control) {
    WidgetAs<QLabel>(*this).setBuddy(control != nullptr ? &WidgetOf(*control) : nullptr);
}
