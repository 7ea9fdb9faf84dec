// The session bus's first handshake, timed, so that a bus that never answers is left out.
#include "SessionBus.h"

#include "LocalSocket.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Long enough for a bus on a loaded machine, short enough that a start without one still feels
// like a start.
constexpr std::chrono::milliseconds kPatience(1000);

struct Socket {
    std::string path;
    bool abstract = false;
};

// %XX escapes, as D-Bus addresses write bytes outside their plain set.
std::string Unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const std::string hex(text.substr(i + 1, 2));
            char* end = nullptr;
            const long byte = std::strtol(hex.c_str(), &end, 16);
            if (end == hex.c_str() + 2) {
                out += static_cast<char>(byte);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The socket of the first address that names a local one: unix:path=... or unix:abstract=...;
// with no address set, the per-user bus in the runtime folder, where libdbus looks too. Other
// kinds (tcp, autolaunch, disabled) are left to libdbus.
std::optional<Socket> BusSocket() {
    const char* const set = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (set == nullptr || *set == '\0') {
        const char* const runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime == nullptr || *runtime == '\0') {
            return std::nullopt;
        }
        std::string path = std::string(runtime) + "/bus";
        return access(path.c_str(), F_OK) == 0 ? std::optional(Socket{path}) : std::nullopt;
    }
    std::string_view address(set);
    address = address.substr(0, address.find(';'));
    if (!address.starts_with("unix:")) {
        return std::nullopt;
    }
    address.remove_prefix(5);
    while (!address.empty()) {
        const std::string_view pair = address.substr(0, address.find(','));
        address.remove_prefix(std::min(address.size(), pair.size() + 1));
        for (const auto& [key, abstract] : {std::pair{"path=", false}, {"abstract=", true}}) {
            if (pair.starts_with(key)) {
                return Socket{Unescaped(pair.substr(std::strlen(key))), abstract};
            }
        }
    }
    return std::nullopt;
}

// Whether the bus at socket answers the first words of its handshake in time. A socket that
// cannot be reached at all counts as answering: libdbus finds that out at once by itself.
bool Answers(const Socket& socket) {
    const LocalConnection connection(
        socket.path, socket.abstract ? SocketName::Abstract : SocketName::Path, ConnectMode::Start);
    if (connection.Fd() < 0) {
        return true;
    }
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    const auto wait = [&](short events) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{connection.Fd(), events, 0};
        return left.count() > 0 && poll(&ready, 1, static_cast<int>(left.count())) == 1;
    };
    if (connection.Error() != 0) {
        // A listener whose queue is full has not answered either; one that is not there, or
        // refuses, libdbus reports at once.
        const bool queued = connection.Error() == EAGAIN || connection.Error() == EINPROGRESS;
        if (!queued || !wait(POLLOUT)) {
            return !queued;
        }
    }
    // The handshake's first words: a zero byte, then a request for the mechanisms offered.
    const std::string hello = std::string(1, '\0') + "AUTH\r\n";
    return send(connection.Fd(), hello.data(), hello.size(), MSG_NOSIGNAL) < 0 || wait(POLLIN);
}

// Out of line, apart from the handshake that runs at every start with a bus.
[[gnu::cold, gnu::noinline]] std::string LeaveOut(const Socket& socket) {
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    return "the session bus at " + socket.path +
           " does not answer; going on without it, and so without accessibility";
}

} // namespace

std::optional<std::string> LeaveOutSilentSessionBus() {
    const std::optional<Socket> socket = BusSocket();
    if (!socket || Answers(*socket)) {
        return std::nullopt;
    }
    return LeaveOut(*socket);
}
