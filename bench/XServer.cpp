// Xvfb reports the display it took on a pipe (-displayfd), once it accepts clients.
#include "XServer.h"

#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Bounds each wait for a byte in Start, not the start as a whole.
constexpr int kStartTimeoutMs = 10000;

// Waits for the child after the signal so that no zombie remains; a wait cut short by a signal is
// taken up again.
void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

std::optional<XServer> XServer::Start() {
    int ends[2];
    if (pipe(ends) != 0) {
        return std::nullopt;
    }
    // Only the write end is inherited: Xvfb writes the display number there.
    fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    std::vector<std::string> argumentText{"Xvfb",      "-displayfd", std::to_string(ends[1]),
                                          "-screen",   "0",          "1280x1024x24",
                                          "-nolisten", "tcp"};
    std::vector<char*> argv = ExecArgv(argumentText);
    std::vector<std::string> environmentText = ChangedEnvironment({});
    std::vector<char*> envp = ExecArgv(environmentText);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy closed, an Xvfb that exits early ends the pipe, and the read below
    // returns 0 instead of the poll running out its time.
    close(ends[1]);
    if (spawned != 0) {
        close(ends[0]);
        return std::nullopt;
    }

    std::string number;
    // Gathers the digits up to the newline: "3\n" leaves "3", which becomes the display ":3". A
    // timeout, an error or the end of the pipe also ends the loop.
    for (;;) {
        pollfd ready{ends[0], POLLIN, 0};
        if (poll(&ready, 1, kStartTimeoutMs) <= 0) {
            break;
        }
        char c = 0;
        if (read(ends[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    close(ends[0]);
    if (number.empty()) {
        Stop(pid);
        return std::nullopt;
    }
    return XServer(pid, ":" + number);
}

XServer::XServer(XServer&& other) noexcept : pid_(other.pid_), display_(std::move(other.display_)) {
    // Zero marks the server as handed over, so the destructor of the moved-from object does not
    // stop it.
    other.pid_ = 0;
}

XServer::~XServer() {
    // The test also matters because kill with pid 0 would signal this program's own process group.
    if (pid_ > 0) {
        Stop(pid_);
    }
}
