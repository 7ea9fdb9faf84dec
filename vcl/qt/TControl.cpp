// Bounds and the common properties of every control.
#include "../TControl.h"

#include "Bounds.h"
#include "ControlImpl.h"
#include "PropertyReader.h"
#include "WidgetGeometry.h"

TControl::TControl(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

TControl::~TControl() = default;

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

void TControl::SetBounds(int left, int top, int width, int height) {
    impl_->widget->setGeometry(WidgetBounds(left, top, width, height));
}

bool TControl::ReadProperty(const PropertyReader& property) {
    if (Bounds bounds{Left(), Top(), Width(), Height()}; ReadBounds(property, bounds)) {
        SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
        return true;
    }
    if (property.Name() == "TabOrder") {
        SetTabOrder(property.Integer());
        return true;
    }
    return false;
}
