// The layer's own access to its classes, behind the free functions of the internal header.
#include "Internal.h"

#include "../TControl.h"
#include "../TForm.h"
#include "ControlImpl.h"
#include "FormWindow.h"
#include "LayerAccess.h"

#include <QWidget>

FormWindow& LayerAccess::Window(const TForm& form) {
    return *form.window_;
}

QWidget& LayerAccess::Widget(const TControl& control) {
    return *control.impl_->widget;
}

FormWindow& WindowOf(const TForm& form) {
    return LayerAccess::Window(form);
}

DrawingArea& AreaOf(const TForm& form) {
    return WindowOf(form).Area();
}

QWidget& WidgetOf(const TControl& control) {
    return LayerAccess::Widget(control);
}
