// The one place a local socket address is written and connected to.
#include "LocalSocket.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

LocalConnection::LocalConnection(std::string_view name, SocketName kind, ConnectMode mode) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract name starts after a zero byte and has none at its end; a path ends with one.
    const std::size_t offset = kind == SocketName::Abstract ? 1 : 0;
    if (name.size() + offset >= sizeof address.sun_path) {
        error_ = ENAMETOOLONG;
        return;
    }
    std::memcpy(address.sun_path + offset, name.data(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               name.size() + (kind == SocketName::Path ? 1 : 0));
    const int flags = SOCK_STREAM | SOCK_CLOEXEC | (mode == ConnectMode::Start ? SOCK_NONBLOCK : 0);
    fd_ = ::socket(AF_UNIX, flags, 0);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        error_ = errno;
    }
}

LocalConnection::~LocalConnection() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}
