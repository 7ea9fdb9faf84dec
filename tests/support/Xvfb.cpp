// Xvfb picks a free display itself and writes its number to a pipe (-displayfd) once it accepts
// clients, so nothing here guesses numbers or races another server for one.
#include "Xvfb.h"

#include "Descriptor.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

// Generous, because a sanitized build under load starts slowly; every wait polls.
constexpr std::chrono::milliseconds startTimeout(20000);

std::vector<std::string> Arguments(const XvfbOptions& options, int displayFd) {
    std::vector<std::string> arguments{"Xvfb",
                                       "-displayfd",
                                       std::to_string(displayFd),
                                       "-screen",
                                       "0",
                                       std::to_string(options.width) + "x" +
                                           std::to_string(options.height) + "x" +
                                           std::to_string(options.depth)};
    if (options.dpi) {
        arguments.insert(arguments.end(), {"-dpi", std::to_string(*options.dpi)});
    }
    arguments.insert(arguments.end(), {"-nolisten", "tcp"});
    if (options.noReset) {
        arguments.emplace_back("-noreset");
    }
    return arguments;
}

} // namespace

Xvfb::Xvfb(const XvfbOptions& options) {
    std::array<int, 2> ends{-1, -1};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("pipe2: ") + std::strerror(errno));
    }
    const Descriptor readEnd(ends[0]);
    Descriptor writeEnd(ends[1]);
    server_.emplace(Arguments(options, writeEnd.Get()), Environment::Inherited(), options.log,
                    writeEnd.Get());
    // Only the server may hold the write end: its end of file tells that the server is gone.
    writeEnd.Close();

    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + startTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{readEnd.Get(), POLLIN, 0};
        if (poll(&ready, 1, 50) <= 0) {
            if (!server_->Running()) {
                break;
            }
            continue;
        }
        char c = 0;
        if (read(readEnd.Get(), &c, 1) <= 0) {
            break;
        }
        if (c == '\n') {
            display_ = ":" + number;
            return;
        }
        number += c;
    }
    // Stopped before its log is read, so that the log holds all it wrote.
    server_->Stop();
    throw std::runtime_error("Xvfb did not report a display: " + ReadTextFile(options.log));
}
