// A desktop session of its own for the programs that a test or a benchmark starts, as a desktop
// gives one: a private home with its own XDG folders, a runtime folder that only its user can
// read, and a session bus that starts and ends with the object. Nothing from the user's own
// home or session reaches what runs in it, so the tests behave the same on any machine.
#pragma once

#include "ChildProcess.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Names and values to set in a child's environment; an empty value removes the name.
using EnvironmentChanges = std::vector<std::pair<std::string, std::string>>;

class DesktopSession {
public:
    // Makes the session's folders under dir and starts its bus, its log in dir; throws
    // std::runtime_error with that log when the bus does not come up.
    explicit DesktopSession(const std::filesystem::path& dir);
    ~DesktopSession() = default;
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;
    DesktopSession(DesktopSession&&) = delete;
    DesktopSession& operator=(DesktopSession&&) = delete;

    // What makes a program part of this session and of no other.
    [[nodiscard]] const EnvironmentChanges& Changes() const { return changes_; }
    // This process's environment with those changes made.
    [[nodiscard]] Environment Inherited() const;

    [[nodiscard]] const std::filesystem::path& Home() const { return home_; }
    [[nodiscard]] const std::filesystem::path& RuntimeDir() const { return runtime_; }
    [[nodiscard]] const std::string& BusAddress() const { return busAddress_; }

private:
    std::filesystem::path home_;
    std::filesystem::path runtime_;
    std::string busAddress_;
    EnvironmentChanges changes_;
    std::optional<ChildProcess> bus_;
};
