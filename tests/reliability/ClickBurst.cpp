// Xlib and XTest kept to this file: their macros clash with GoogleTest's names.
#include "ClickBurst.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <stdexcept>
#include <thread>

// Drives another X client over a connection of its own: fake button events go in as a burst, and a
// ping then tells when that client has worked through them. Clicks queues the whole burst and
// waits for the server once; Ping, called afterwards, sends a numbered message and polls for its
// echo. A failed connection throws here, so the other methods and the destructor can rely on a
// non-null display_.
ClickBurst::ClickBurst(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    if (display_ == nullptr) {
        throw std::runtime_error("cannot connect to " + display);
    }
    // The answers to pings go to the root window, to those that watch its structure.
    XSelectInput(display_, DefaultRootWindow(display_), StructureNotifyMask);
}

ClickBurst::~ClickBurst() {
    XCloseDisplay(display_);
}

void ClickBurst::Clicks(Point at, int count) {
    constexpr unsigned left = 1;
    // Screen -1 means the one the pointer is on. One move serves the whole burst, as the clicks
    // leave the pointer in place.
    XTestFakeMotionEvent(display_, -1, at.x, at.y, CurrentTime);
    for (int i = 0; i < count; ++i) {
        XTestFakeButtonEvent(display_, left, True, CurrentTime);
        XTestFakeButtonEvent(display_, left, False, CurrentTime);
    }
    // False keeps events already queued, so a ping's answer is not discarded.
    XSync(display_, False);
}

bool ClickBurst::Ping(unsigned long window, std::chrono::milliseconds within) {
    const Atom protocols = XInternAtom(display_, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display_, "_NET_WM_PING", False);
    // A new number per ping keeps a late answer to ping 1 from passing for the answer to ping 2.
    const long serial = ++serial_;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping);
    event.xclient.data.l[1] = serial;
    event.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < deadline) {
        // XNextEvent blocks on an empty queue, so it runs only when XPending reports an event;
        // otherwise the deadline could be overrun.
        while (XPending(display_) > 0) {
            XEvent answer;
            XNextEvent(display_, &answer);
            if (answer.type == ClientMessage && answer.xclient.message_type == protocols &&
                static_cast<Atom>(answer.xclient.data.l[0]) == ping &&
                answer.xclient.data.l[1] == serial) {
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}
