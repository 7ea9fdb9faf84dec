// Where the event guard sends what a handler let escape.
#include "EventGuard.h"

#include <new>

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

void ReportOutOfMemory() noexcept {
    try {
        throw std::bad_alloc();
    } catch (...) {
        ReportToErrorSink();
    }
}
