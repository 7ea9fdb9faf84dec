// Xvfb picks a free display itself and writes its number to a pipe (-displayfd) once it accepts
// clients, so nothing here guesses numbers or races another server for one.
#include "Xvfb.h"

#include <chrono>
#include <stdexcept>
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
    const std::optional<std::string> number = StartReporting(
        server_, [&](int descriptor) { return Arguments(options, descriptor); },
        Environment::Inherited(), options.log, startTimeout);
    if (number) {
        display_ = ":" + *number;
        return;
    }
    // Stopped before its log is read, so that the log holds all it wrote.
    server_->Stop();
    throw std::runtime_error("Xvfb did not report a display: " + ReadTextFile(options.log));
}
