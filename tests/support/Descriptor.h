// An owned file descriptor, for the code that starts child processes and talks to them through
// pipes and log files.
#pragma once

#include <unistd.h>

// Closed on every path out of the scope that opened it.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&&) = delete;
    Descriptor& operator=(Descriptor&&) = delete;

    [[nodiscard]] int Get() const { return fd_; }

    // Early, for the end of a pipe that only the child may hold, so that its end of file
    // tells the parent that the child is gone.
    void Close() {
        if (fd_ >= 0) {
            close(fd_);
            fd_ = -1;
        }
    }

private:
    int fd_;
};
