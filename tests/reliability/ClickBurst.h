// Many left clicks through XTest at once, for driving the real program to its memory limit
// faster than one round trip per click allows.
#pragma once

#include "Picture.h"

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

private:
    _XDisplay* display_ = nullptr;
};
