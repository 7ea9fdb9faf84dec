// Starting, waiting for and stopping the programs that the tests and the benchmarks run.
#include "ChildProcess.h"

#include "Descriptor.h"
#include "ExecArgv.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

using std::chrono::milliseconds;

// Only async-signal-safe calls from here on: the parent may have other threads.
[[noreturn]] void BecomeChild(pid_t parent, int input, int output, std::optional<int> keepOpen,
                              char* const* argv, char* const* envp) {
    // The group is made before exec, so whatever the program starts later is born into it and a
    // signal to the group reaches it.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A parent that died before prctl took effect would never trigger the death signal, so a
    // changed parent pid ends the child here.
    if (getppid() != parent) {
        _exit(127);
    }
    // dup2 leaves close-on-exec off on the copies, so descriptors 0 to 2 survive exec while the
    // originals close.
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    // The flag is cleared after the fork, in the child's own table, so the parent's descriptor
    // stays close-on-exec for other children.
    if (keepOpen) {
        const int flags = fcntl(*keepOpen, F_GETFD);
        fcntl(*keepOpen, F_SETFD, flags & ~FD_CLOEXEC);
    }
    execvpe(argv[0], argv, envp);
    // Reached only when exec fails. _exit skips the exit handlers and stdio buffers inherited from
    // the parent.
    _exit(127);
}

} // namespace

Environment Environment::Inherited() {
    Environment environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        // Splits at the first equals sign, so A=b=c gives the name A and the value b=c.
        const std::size_t equals = text.find('=');
        if (equals != std::string::npos) {
            environment.values_[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    return environment;
}

Environment& Environment::Set(const std::string& name, const std::string& value) {
    values_[name] = value;
    return *this;
}

Environment& Environment::Remove(const std::string& name) {
    values_.erase(name);
    return *this;
}

std::vector<std::string> Environment::Entries() const {
    std::vector<std::string> entries;
    entries.reserve(values_.size());
    for (const auto& [name, value] : values_) {
        std::string entry = name;
        entry += '=';
        entry += value;
        entries.push_back(std::move(entry));
    }
    return entries;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const Environment& environment,
                           const std::filesystem::path& log, std::optional<int> keepOpen)
    : log_(log) {
    if (argv.empty()) {
        throw std::invalid_argument("a child process needs a program");
    }
    // The argument and environment arrays are built before the fork, because allocating in the
    // child could deadlock on a lock another thread held.
    std::vector<std::string> arguments = argv;
    std::vector<std::string> entries = environment.Entries();
    const std::vector<char*> argp = ExecArgv(arguments);
    const std::vector<char*> envp = ExecArgv(entries);

    const Descriptor input(open("/dev/null", O_RDONLY | O_CLOEXEC));
    const Descriptor output(open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (input.Get() < 0 || output.Get() < 0) {
        throw std::runtime_error("cannot open the log " + log.string() + ": " +
                                 std::strerror(errno));
    }
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    }
    if (pid_ == 0) {
        BecomeChild(parent, input.Get(), output.Get(), keepOpen, argp.data(), envp.data());
    }
    // Set here as well as in the child, so that the group exists whichever runs first.
    setpgid(pid_, pid_);
}

ChildProcess::~ChildProcess() {
    Stop();
}

// A status that is neither an exit nor a death by signal leaves exitCode_ empty. SIGKILL, number
// 9, gives 137.
void ChildProcess::Reap(int status) {
    if (WIFEXITED(status)) {
        exitCode_ = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        exitCode_ = 128 + WTERMSIG(status);
    }
}

// Once exitCode_ is set the pid is not waited for again. WNOHANG makes waitpid return 0 while the
// child runs; an error counts as not running and leaves exitCode_ empty.
bool ChildProcess::Running() {
    if (exitCode_) {
        return false;
    }
    int status = 0;
    const pid_t reaped = waitpid(pid_, &status, WNOHANG);
    if (reaped == pid_) {
        Reap(status);
        return !exitCode_;
    }
    return reaped == 0;
}

std::optional<int> ChildProcess::WaitForExit(milliseconds within) {
    PollUntil(within, [this] { return !Running(); });
    return exitCode_;
}

bool ChildProcess::GroupAlive() const {
    // Signal 0 delivers nothing and only tests for existence. An error other than ESRCH, such as
    // EPERM, still means that the group has members.
    return kill(-pid_, 0) == 0 || errno != ESRCH;
}

void ChildProcess::Stop() {
    if (pid_ <= 0) {
        return;
    }
    if (GroupAlive()) {
        kill(-pid_, SIGTERM);
        // Running comes first because it reaps the leader: an unreaped zombie still counts as a
        // group member and would keep GroupAlive true for the full five seconds.
        PollUntil(milliseconds(5000), [this] { return !Running() && !GroupAlive(); });
    }
    if (GroupAlive()) {
        kill(-pid_, SIGKILL);
    }
    // Skipped when Running has already reaped the leader. Otherwise the wait blocks, and is
    // repeated when a signal interrupts it.
    if (!exitCode_) {
        int status = 0;
        pid_t reaped = -1;
        while ((reaped = waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
        }
        if (reaped == pid_) {
            Reap(status);
        }
    }
    // Members that were not our children are reaped by init once the leader is gone.
    PollUntil(milliseconds(5000), [this] { return !GroupAlive(); });
}

std::optional<std::string>
StartReporting(std::optional<ChildProcess>& child,
               const std::function<std::vector<std::string>(int descriptor)>& command,
               const Environment& environment, const std::filesystem::path& log,
               milliseconds within) {
    std::array<int, 2> ends{-1, -1};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("pipe2: ") + std::strerror(errno));
    }
    const Descriptor readEnd(ends[0]);
    Descriptor writeEnd(ends[1]);
    // The same number goes into the command line and into keepOpen, so the descriptor the program
    // is told about is open in it.
    child.emplace(command(writeEnd.Get()), environment, log, writeEnd.Get());
    // Only the child may hold the write end: its end of file tells that the child is gone.
    writeEnd.Close();

    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < deadline) {
        // Waiting in slices of 50 ms lets the loop notice the deadline or an ended child even when
        // nothing arrives.
        pollfd ready{readEnd.Get(), POLLIN, 0};
        if (poll(&ready, 1, 50) <= 0) {
            if (!child->Running()) {
                break;
            }
            continue;
        }
        char c = 0;
        // One byte per poll keeps read from blocking. End of file before a newline drops the
        // partial line and returns nothing.
        if (read(readEnd.Get(), &c, 1) <= 0) {
            break;
        }
        if (c == '\n') {
            return line;
        }
        line += c;
    }
    return std::nullopt;
}

std::filesystem::path MakeTemporaryDirectory(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp overwrites the six X characters in place, so pattern holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary directory: " +
                                 std::string(std::strerror(errno)));
    }
    return pattern;
}

std::string ReadTextFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> NonEmptyLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A last line without a newline is kept, and a line of only spaces counts as non-empty.
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}
