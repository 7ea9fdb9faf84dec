// A control on Qt: the bounds of its widget, and the widget shown once it is read.
#include "../TControl.h"

#include "ControlImpl.h"
#include "WidgetGeometry.h"

#include <QWidget>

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

void TControl::Loaded() {
    impl_->widget->show();
}
