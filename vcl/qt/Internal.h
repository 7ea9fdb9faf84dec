// The layer's own way inside its classes, for its Qt side, its tests and its benchmarks: the Qt
// window of a form and the widget of a control, beside the canvas's binding to its surface. Not
// part of the API the program is written against.
#pragma once

#include "../CanvasBinding.h"
#include "String.h"

class DrawingArea;
class FormWindow;
class QImage;
class QWidget;
class TControl;
class TForm;

// Starts the application for a test or benchmark harness: no command line, and the error box,
// titled with name, built at once, since a harness never runs the loop that builds it after the
// first frame.
void StartHarness(const String& name);

// The form's top-level window.
[[nodiscard]] FormWindow& WindowOf(const TForm& form);
// The form's client area, where presses land and the canvas draws.
[[nodiscard]] DrawingArea& AreaOf(const TForm& form);
// Whether the form's surface has been made: it is, once something draws on the canvas.
[[nodiscard]] bool HasSurface(const TForm& form);
// What the client area shows, device pixel for device pixel: a copy of the surface, or the
// form's colour everywhere while there is none.
[[nodiscard]] QImage SurfaceOf(const TForm& form);

// The widget behind a control, and the same as the widget class the control made.
[[nodiscard]] QWidget& WidgetOf(const TControl& control);
template <class W> [[nodiscard]] W& WidgetAs(const TControl& control) {
    return static_cast<W&>(WidgetOf(control));
}

// Where a harness that does not run from the program's folder finds the print dialog module.
void SetPrintDialogModule(const String& path);
