// What only the layer's tests, benchmarks and fuzzers need of its inside, beside the internal
// header: in the library forkdraw_test_hooks, which the program does not link.
#pragma once

#include "Internal.h"
#include "String.h"

class QImage;

// Starts the application for a test or benchmark harness: no command line, and the error box,
// titled with name, built at once, since a harness never runs the loop that builds it after the
// first frame.
void StartHarness(const String& name);
// Takes the error box down to where the program's start leaves it until the loop is idle after
// the first frame: the memory for it set aside, the box itself not built yet.
void UnbuildErrorBox();

// Whether the form's surface has been made: it is, once something draws on the canvas.
[[nodiscard]] bool HasSurface(const TForm& form);
// What the client area shows, device pixel for device pixel: a copy of the surface, or the
// form's colour everywhere while there is none.
[[nodiscard]] QImage SurfaceOf(const TForm& form);

// Where a harness that does not run from the program's folder finds the print dialog module.
void SetPrintDialogModule(const String& path);
