// Xlib and XTest kept to this file: their macros clash with GoogleTest's names.
#include "ClickBurst.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <stdexcept>

ClickBurst::ClickBurst(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    if (display_ == nullptr) {
        throw std::runtime_error("cannot connect to " + display);
    }
}

ClickBurst::~ClickBurst() {
    XCloseDisplay(display_);
}

void ClickBurst::Clicks(Point at, int count) {
    constexpr unsigned left = 1;
    XTestFakeMotionEvent(display_, -1, at.x, at.y, CurrentTime);
    for (int i = 0; i < count; ++i) {
        XTestFakeButtonEvent(display_, left, True, CurrentTime);
        XTestFakeButtonEvent(display_, left, False, CurrentTime);
    }
    XSync(display_, False);
}
