// Xlib kept to this file: its macros clash with GoogleTest's names.
#include "ClipboardServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <array>
#include <chrono>
#include <stdexcept>
#include <utility>

ClipboardServer::ClipboardServer(const std::string& display, std::string text)
    : text_(std::move(text)), display_(XOpenDisplay(display.c_str())) {
    if (display_ == nullptr) {
        throw std::runtime_error("cannot connect to " + display);
    }
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display_, "CLIPBOARD", False);
    XSetSelectionOwner(display_, clipboard, window_, CurrentTime);
    XSync(display_, False);
    // XSetSelectionOwner returns no sign of failure, so ownership is confirmed by asking the
    // server who holds the selection.
    if (XGetSelectionOwner(display_, clipboard) != window_) {
        throw std::runtime_error("cannot own CLIPBOARD");
    }
    // Started last, when the members Serve uses are ready. From here until the join only this
    // thread touches the display connection.
    thread_ = std::thread([this] { Serve(); });
}

ClipboardServer::~ClipboardServer() {
    // The order matters: the thread must have ended before the window and connection it uses go
    // away.
    stop_ = true;
    thread_.join();
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
}

void ClipboardServer::Serve() {
    const Atom targets = XInternAtom(display_, "TARGETS", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    while (!stop_) {
        // XNextEvent would block on an empty queue and keep the destructor waiting; polling lets
        // the loop notice stop_ after a short sleep.
        if (XPending(display_) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type != SelectionRequest) {
            continue;
        }
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.display = display_;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        // Older clients may name no property; by convention the target's atom then serves as the
        // property.
        reply.property = request.property != 0U ? request.property : request.target;
        if (request.target == targets) {
            // Format 32 data is passed to Xlib as an array of long, which matches Atom's size even
            // where long has 64 bits.
            const std::array<Atom, 3> offered{targets, utf8, XA_STRING};
            XChangeProperty(display_, request.requestor, reply.property, XA_ATOM, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(offered.data()),
                            static_cast<int>(offered.size()));
        } else if (request.target == utf8 || request.target == XA_STRING) {
            XChangeProperty(display_, request.requestor, reply.property, request.target, 8,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(text_.data()),
                            static_cast<int>(text_.size()));
        } else {
            // No property in the reply tells the requestor that the conversion was refused.
            reply.property = 0;
        }
        // Sent after the property is written, so the requestor finds the data when notified.
        XSendEvent(display_, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
        XFlush(display_);
    }
}
