// A private X server for the start-up comparison on a real display: Xvfb, started on a free
// display number that it picks itself, and ended with the object.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

class XServer {
public:
    // Starts Xvfb; nothing when it is not installed or did not come up.
    static std::optional<XServer> Start();

    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    XServer(XServer&& other) noexcept;
    XServer& operator=(XServer&&) = delete;
    ~XServer();

    // The DISPLAY value of the server, e.g. ":3".
    [[nodiscard]] const std::string& Display() const { return display_; }

private:
    XServer(pid_t pid, std::string display) : pid_(pid), display_(std::move(display)) {}

    pid_t pid_;
    std::string display_;
};
