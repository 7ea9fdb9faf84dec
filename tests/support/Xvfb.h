// A private Xvfb for the tests and the benchmarks: on a free display that it picks itself,
// serving once the object is made, and ended with the object.
#pragma once

#include "ChildProcess.h"

#include <filesystem>
#include <optional>
#include <string>

struct XvfbOptions {
    int width = 0;
    int height = 0;
    int depth = 24;
    // The resolution the server reports; Xvfb's own default when not given.
    std::optional<int> dpi;
    // Whether the server keeps its state when its last client leaves, instead of resetting.
    bool noReset = false;
    // Where its stdout and stderr are appended.
    std::filesystem::path log = "/dev/null";
};

class Xvfb {
public:
    // Starts the server and returns once it accepts clients; throws std::runtime_error, with
    // the log in the message, when it does not.
    explicit Xvfb(const XvfbOptions& options);
    ~Xvfb() = default;
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    Xvfb(Xvfb&&) = delete;
    Xvfb& operator=(Xvfb&&) = delete;

    // The DISPLAY value of the server, e.g. ":3".
    [[nodiscard]] const std::string& Display() const { return display_; }

private:
    // Leads a group of its own, so that stopping it reaches the xkbcomp it runs.
    std::optional<ChildProcess> server_;
    std::string display_;
};
