// Bounds and the common properties of every control.
#include "TControl.h"

#include "PropertyReader.h"
#include "qt/ControlImpl.h"
#include "qt/WidgetGeometry.h"

TControl::TControl(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

TControl::~TControl() = default;

// The widget holds the bounds and no copy is kept here, so the getters report whatever geometry
// the widget has now.
int TControl::Left() const {
    return impl_->widget->x();
}
int TControl::Top() const {
    return impl_->widget->y();
}
int TControl::Width() const {
    return impl_->widget->width();
}
int TControl::Height() const {
    return impl_->widget->height();
}

// Each single-edge setter passes the other three bounds as they stand to the virtual SetBounds, so
// an override such as TLabel's sees these changes too.
void TControl::SetLeft(int value) {
    SetBounds(value, Top(), Width(), Height());
}
void TControl::SetTop(int value) {
    SetBounds(Left(), value, Width(), Height());
}
void TControl::SetWidth(int value) {
    SetBounds(Left(), Top(), value, Height());
}
void TControl::SetHeight(int value) {
    SetBounds(Left(), Top(), Width(), value);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    impl_->widget->setGeometry(WidgetBounds(left, top, width, height));
}

// Bounds arrive one property at a time, so each passes through SetBounds with the others as they
// are at that moment. Derived classes try their own names first and end here; false means that no
// class knew the name.
bool TControl::ReadProperty(const PropertyReader& property) {
    const String& name = property.Name();
    if (name == "Left") {
        SetLeft(property.Integer());
    } else if (name == "Top") {
        SetTop(property.Integer());
    } else if (name == "Width") {
        SetWidth(property.Integer());
    } else if (name == "Height") {
        SetHeight(property.Integer());
    } else if (name == "TabOrder") {
        SetTabOrder(property.Integer());
    } else {
        return false;
    }
    return true;
}
