// A stream connection to a local (AF_UNIX) socket, named by a path or in the abstract namespace:
// how the session's probes reach a server before Qt or libdbus does.
#pragma once

#include <string_view>

enum class SocketName { Path, Abstract };

// Wait blocks until the server accepts; Start returns at once with a non-blocking socket, whose
// connection may still be under way (EINPROGRESS, or EAGAIN while the server's queue is full).
enum class ConnectMode { Wait, Start };

class LocalConnection {
public:
    LocalConnection(std::string_view name, SocketName kind, ConnectMode mode);
    ~LocalConnection();
    LocalConnection(const LocalConnection&) = delete;
    LocalConnection& operator=(const LocalConnection&) = delete;

    // The socket, or -1 where none could be made.
    [[nodiscard]] int Fd() const { return fd_; }
    // 0 once connected; else the errno of what failed: ENAMETOOLONG for a name that no socket
    // address holds, which is then never tried.
    [[nodiscard]] int Error() const { return error_; }

private:
    int fd_ = -1;
    int error_ = 0;
};
