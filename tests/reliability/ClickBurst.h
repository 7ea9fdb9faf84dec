// Many left clicks through XTest at once, for driving the real program to its memory limit
// faster than one round trip per click allows.
#pragma once

#include "Picture.h"

#include <chrono>
#include <string>

// NOLINTNEXTLINE(bugprone-reserved-identifier): the name Xlib gives its Display.
struct _XDisplay;

class ClickBurst {
public:
    explicit ClickBurst(const std::string& display);
    ~ClickBurst();
    ClickBurst(const ClickBurst&) = delete;
    ClickBurst& operator=(const ClickBurst&) = delete;
    ClickBurst(ClickBurst&&) = delete;
    ClickBurst& operator=(ClickBurst&&) = delete;

    // count left clicks at a point of the screen; returns once the server has taken them all.
    void Clicks(Point at, int count);
    // Pings window the way a window manager does (_NET_WM_PING) and waits for the answer, which
    // the program gives in turn with its other events: once it comes, every click sent before
    // has been handled. False when none came within the time given.
    bool Ping(unsigned long window, std::chrono::milliseconds within);

private:
    _XDisplay* display_ = nullptr;
    long serial_ = 0;
};
