// Xvfb picks a free display itself and writes its number to a pipe (-displayfd) once it accepts
// clients, so nothing here guesses numbers or races another server for one.
#include "Xvfb.h"

#include "ExecArgv.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using std::chrono::milliseconds;

// Generous, because a sanitized build under load starts slowly; every wait polls.
constexpr milliseconds startTimeout(20000);
constexpr milliseconds stopTimeout(5000);

// A descriptor closed on every path out of the scope that opened it.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&&) = delete;
    Descriptor& operator=(Descriptor&&) = delete;

    [[nodiscard]] int Get() const { return fd_; }
    void Close() {
        if (fd_ >= 0) {
            close(fd_);
            fd_ = -1;
        }
    }

private:
    int fd_;
};

template <class Condition> bool PollUntil(milliseconds within, Condition&& condition) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return condition();
        }
        std::this_thread::sleep_for(milliseconds(10));
    }
    return true;
}

std::string ReadLog(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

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

// Only async-signal-safe calls from here on: the parent may have other threads. The server
// leads a group of its own, so that stopping it reaches the xkbcomp it runs, and it dies with
// its parent should that crash.
[[noreturn]] void BecomeServer(pid_t parent, int input, int output, int displayFd,
                               char* const* argv) {
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) {
        _exit(127);
    }
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    const int flags = fcntl(displayFd, F_GETFD);
    fcntl(displayFd, F_SETFD, flags & ~FD_CLOEXEC);
    execvp(argv[0], argv);
    _exit(127);
}

} // namespace

Xvfb::Xvfb(const XvfbOptions& options) {
    std::array<int, 2> ends{-1, -1};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("pipe2: ") + std::strerror(errno));
    }
    const Descriptor readEnd(ends[0]);
    Descriptor writeEnd(ends[1]);
    std::vector<std::string> arguments = Arguments(options, writeEnd.Get());
    const std::vector<char*> argv = ExecArgv(arguments);
    const Descriptor input(open("/dev/null", O_RDONLY | O_CLOEXEC));
    const Descriptor output(
        open(options.log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (input.Get() < 0 || output.Get() < 0) {
        throw std::runtime_error("cannot open the log " + options.log.string() + ": " +
                                 std::strerror(errno));
    }
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    }
    if (pid_ == 0) {
        BecomeServer(parent, input.Get(), output.Get(), writeEnd.Get(), argv.data());
    }
    // Set here as well as in the child, so that the group exists whichever runs first.
    setpgid(pid_, pid_);
    // Only the server may hold the write end: its end of file tells that the server is gone.
    writeEnd.Close();

    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + startTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{readEnd.Get(), POLLIN, 0};
        if (poll(&ready, 1, 50) <= 0) {
            if (!Running()) {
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
    Stop();
    throw std::runtime_error("Xvfb did not report a display: " + ReadLog(options.log));
}

Xvfb::~Xvfb() {
    Stop();
}

bool Xvfb::Running() {
    if (reaped_) {
        return false;
    }
    int status = 0;
    const pid_t got = waitpid(pid_, &status, WNOHANG);
    if (got == pid_) {
        reaped_ = true;
        return false;
    }
    return got == 0;
}

void Xvfb::Stop() {
    const auto groupAlive = [this] { return kill(-pid_, 0) == 0 || errno != ESRCH; };
    if (groupAlive()) {
        kill(-pid_, SIGTERM);
        PollUntil(stopTimeout, [&] { return !Running() && !groupAlive(); });
    }
    if (groupAlive()) {
        kill(-pid_, SIGKILL);
    }
    if (!reaped_) {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        reaped_ = true;
    }
    // Members that were not our children are reaped by init once the leader is gone.
    PollUntil(stopTimeout, [&] { return !groupAlive(); });
}
