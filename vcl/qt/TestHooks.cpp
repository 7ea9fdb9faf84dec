// The hooks of tests and benchmarks, kept out of the program.
#include "TestHooks.h"

#include "../TApplication.h"
#include "DrawingArea.h"
#include "ErrorReporter.h"
#include "LayerAccess.h"
#include "PrintDialogLoader.h"

#include <QImage>
#include <memory>

// Gives harnesses access to the application's error box and to a form's drawn pixels. The
// LayerAccess members do the work on the application's private state, and the free functions of
// the same names pass them the global Application.
void LayerAccess::StartHarness(TApplication& application, const String& name) {
    // Qt refers to argc and argv for as long as its application object lives, so they must outlast
    // this call.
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

void StartHarness(const String& name) {
    LayerAccess::StartHarness(*Application, name);
}

void LayerAccess::UnbuildErrorBox(TApplication& application) {
    // Assigning the new reporter destroys the old one, along with any box it had built.
    application.errors_ = std::make_unique<ErrorReporter>();
    application.errors_->Prepare();
}

void UnbuildErrorBox() {
    LayerAccess::UnbuildErrorBox(*Application);
}

bool HasSurface(const TForm& form) {
    return AreaOf(form).Picture().Made();
}

QImage SurfaceOf(const TForm& form) {
    const DrawingArea& area = AreaOf(form);
    const FormSurface& surface = area.Picture();
    if (surface.Made()) {
        const PixelBuffer buffer = surface.Pixels();
        // The stride counts pixels of 4 bytes, so a stride of 128 gives 512 bytes a line. The
        // first QImage only borrows the surface's memory; copy() makes the result independent of
        // later drawing.
        QImage copy =
            QImage(reinterpret_cast<const uchar*>(buffer.pixels), buffer.width, buffer.height,
                   static_cast<qsizetype>(buffer.stride) * 4, QImage::Format_RGB32)
                .copy();
        copy.setDevicePixelRatio(surface.Format().scale.Ratio());
        return copy;
    }
    const SurfaceFormat wanted = area.WantedFormat();
    QImage blank(wanted.width, wanted.height, QImage::Format_RGB32);
    blank.setDevicePixelRatio(wanted.scale.Ratio());
    blank.fill(area.Background());
    return blank;
}

void SetPrintDialogModule(const String& path) {
    PrintDialogModulePath() = QString::fromStdString(path);
}
