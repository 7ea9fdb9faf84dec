// The one place where the layer calls into the program: no exception crosses Qt's event loop.
#pragma once

// Shows the exception being handled in the application's error box; never throws.
void ShowCurrentException() noexcept;

// Runs a handler; whatever it throws goes to the error box and the program carries on.
template <class Handler, class... Args>
void RaiseEvent(const Handler& handler, Args&&... args) noexcept {
    if (!handler) {
        return;
    }
    try {
        handler(static_cast<Args&&>(args)...);
    } catch (...) {
        ShowCurrentException();
    }
}
