// The one friend of the layer's classes, behind the free functions of the internal header.
#include "Internal.h"

#include "../TControl.h"
#include "../TForm.h"
#include "ControlImpl.h"
#include "FormWindow.h"

#include <QImage>
#include <QWidget>

struct LayerAccess {
    static FormWindow& Window(const TForm& form) { return *form.window_; }
    static QWidget& Widget(const TControl& control) { return *control.impl_->widget; }
};

FormWindow& WindowOf(const TForm& form) {
    return LayerAccess::Window(form);
}

DrawingArea& AreaOf(const TForm& form) {
    return WindowOf(form).Area();
}

QImage SurfaceOf(const TForm& form) {
    return AreaOf(form).Surface();
}

QWidget& WidgetOf(const TControl& control) {
    return LayerAccess::Widget(control);
}
