// Where the event guard sends what a handler let escape.
#include "EventGuard.h"

namespace {

constinit ErrorSink errorSink = nullptr;

} // namespace

void SetErrorSink(ErrorSink sink) noexcept {
    errorSink = sink;
}

void ReportToErrorSink() noexcept {
    if (errorSink != nullptr) {
        errorSink();
    }
}
