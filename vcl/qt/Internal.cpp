// The one friend of the layer's classes, behind the free functions of the internal header.
#include "Internal.h"

#include "../TApplication.h"
#include "../TControl.h"
#include "../TForm.h"
#include "ControlImpl.h"
#include "ErrorReporter.h"
#include "FormWindow.h"

#include <QImage>
#include <QWidget>

struct LayerAccess {
    static void StartHarness(TApplication& application, const String& name) {
        static int argc = 1;
        static char program[] = "harness";
        static char* argv[] = {program, nullptr};
        application.Initialize(argc, argv,
                               {.Name = name,
                                .Version = {},
                                .DesktopId = {},
                                .Description = {},
                                .Keys = {},
                                .Copyright = {},
                                .BugReport = {},
                                .HomePage = {}});
        application.errors_->Build(name);
    }
    static FormWindow& Window(const TForm& form) { return *form.window_; }
    static QWidget& Widget(const TControl& control) { return *control.impl_->widget; }
    static bool HasSurface(const DrawingArea& area) { return area.surface_.Made(); }
};

void StartHarness(const String& name) {
    LayerAccess::StartHarness(*Application, name);
}

FormWindow& WindowOf(const TForm& form) {
    return LayerAccess::Window(form);
}

DrawingArea& AreaOf(const TForm& form) {
    return WindowOf(form).Area();
}

bool HasSurface(const TForm& form) {
    return LayerAccess::HasSurface(AreaOf(form));
}

QImage SurfaceOf(const TForm& form) {
    return AreaOf(form).Surface();
}

QWidget& WidgetOf(const TControl& control) {
    return LayerAccess::Widget(control);
}
