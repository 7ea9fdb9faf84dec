// The one place where the layer calls into the program: no exception crosses Qt's event loop.
#pragma once

// Receives an exception that escaped a handler. It is called while that exception is being
// handled, so that `throw;` can tell what it is; the application installs one that shows it in
// the error box.
using ErrorSink = void (*)() noexcept;

// Installs the sink; until one is installed, escaped errors are dropped.
void SetErrorSink(ErrorSink sink) noexcept;
// Hands the exception being handled to the installed sink.
void ReportToErrorSink() noexcept;
// Hands the sink a failed allocation, as if one had escaped a handler: where the layer itself
// could not get memory for an action, the user hears of it the same way.
void ReportOutOfMemory() noexcept;

// Runs a handler; whatever it throws goes to the error sink and the program carries on. Returns
// whether the handler ran to its end (or there was none), for a caller that must not take a
// half-done paint for a whole one.
template <class Handler, class... Args>
bool RaiseEvent(const Handler& handler, Args&&... args) noexcept {
    if (!handler) {
        return true;
    }
    try {
        handler(static_cast<Args&&>(args)...);
    } catch (...) {
        ReportToErrorSink();
        return false;
    }
    return true;
}
