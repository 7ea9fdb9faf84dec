// A program that a test or a benchmark starts: its own process group, its output in a file,
// and a teardown that leaves nothing of it running.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

// The environment a child gets: this process's own, with some names set and some removed.
class Environment {
public:
    static Environment Inherited();

    Environment& Set(const std::string& name, const std::string& value);
    Environment& Remove(const std::string& name);

    [[nodiscard]] std::vector<std::string> Entries() const;

private:
    std::map<std::string, std::string> values_;
};

class ChildProcess {
public:
    // Starts argv[0] (looked up in PATH) with stdout and stderr appended to log. The child
    // leads a new process group, so that stopping it reaches whatever it starts in turn, and
    // it dies with this process should that crash. keepOpen is a descriptor the child
    // inherits under the same number.
    ChildProcess(const std::vector<std::string>& argv, const Environment& environment,
                 const std::filesystem::path& log, std::optional<int> keepOpen = std::nullopt);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ChildProcess(ChildProcess&&) = delete;
    ChildProcess& operator=(ChildProcess&&) = delete;

    [[nodiscard]] pid_t Pid() const { return pid_; }
    [[nodiscard]] const std::filesystem::path& Log() const { return log_; }

    // Whether the process has not ended yet; reaps it when it has.
    bool Running();

    // The exit code once the process has ended within the time given: 128 + the signal for a
    // process killed by one. Empty while it still runs.
    std::optional<int> WaitForExit(std::chrono::milliseconds within);

    // Asks the whole group to end, then kills what is left of it, and reaps the leader.
    void Stop();

    // Whether any process of the group, the leader included, still exists.
    [[nodiscard]] bool GroupAlive() const;

private:
    void Reap(int status);

    pid_t pid_ = -1;
    std::filesystem::path log_;
    std::optional<int> exitCode_;
};

// Polls condition until it holds or the time runs out; true when it held. The condition is
// always tried once more at the deadline, so a slow machine only makes the wait longer.
template <class Condition>
bool PollUntil(std::chrono::milliseconds within, Condition&& condition,
               std::chrono::milliseconds interval = std::chrono::milliseconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return condition();
        }
        std::this_thread::sleep_for(interval);
    }
    return true;
}

// Starts into child a program that reports readiness with one line on a descriptor that its
// command line names, as Xvfb writes its display and dbus-daemon its address; command makes
// that command line from the descriptor's number. Returns the line, or nothing when the program
// ends, closes the descriptor or says nothing within the time given.
std::optional<std::string>
StartReporting(std::optional<ChildProcess>& child,
               const std::function<std::vector<std::string>(int descriptor)>& command,
               const Environment& environment, const std::filesystem::path& log,
               std::chrono::milliseconds within);

// A new folder that only this user can read, for one session's logs, home and runtime files,
// named after what it is for.
[[nodiscard]] std::filesystem::path
MakeTemporaryDirectory(const std::string& prefix = "forkdraw-window");

// Reads the whole of a text file, or an empty string when it cannot be read.
std::string ReadTextFile(const std::filesystem::path& path);
// The lines of a text that are not empty, as a program's log holds them.
std::vector<std::string> NonEmptyLines(const std::string& text);
