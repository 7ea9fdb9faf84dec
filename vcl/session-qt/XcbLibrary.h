// libxcb, loaded as Qt's xcb plugin loads it, so that the program links no X library itself.
#pragma once

struct XcbLibrary {
    void* (*connect)(const char* display, int* screen) = nullptr;
    int (*connectionHasError)(void* connection) = nullptr;
    void (*disconnect)(void* connection) = nullptr;

    // Whether every function was found.
    [[nodiscard]] bool Loaded() const {
        return connect != nullptr && connectionHasError != nullptr && disconnect != nullptr;
    }
};

// The functions the display's probe and the watch on Qt's connection call, loaded once; each
// one null where libxcb or the function is missing.
const XcbLibrary& Xcb();
