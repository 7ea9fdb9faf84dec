// The session's folders and its bus. dbus-daemon writes its address to a pipe once it accepts
// connections, so nothing here polls for its socket.
#include "DesktopSession.h"

#include <array>
#include <chrono>
#include <stdexcept>

namespace {

// Generous, because a sanitized build under load starts slowly; the wait ends as soon as the
// bus reports.
constexpr std::chrono::milliseconds busTimeout(20000);

// What another session would leave in the environment of the shell that runs the tests: its bus,
// its accessibility bus, its session manager and the desktop it names, which Qt reads to pick
// a platform theme.
constexpr std::array foreignSession{
    "DBUS_SESSION_BUS_ADDRESS", "DBUS_SESSION_BUS_PID",     "DBUS_SESSION_BUS_WINDOWID",
    "AT_SPI_BUS_ADDRESS",       "SESSION_MANAGER",          "XDG_SESSION_ID",
    "XDG_SESSION_TYPE",         "XDG_SESSION_DESKTOP",      "XDG_CURRENT_DESKTOP",
    "DESKTOP_SESSION",          "GNOME_DESKTOP_SESSION_ID", "KDE_FULL_SESSION"};

std::filesystem::path PrivateFolder(const std::filesystem::path& path) {
    std::filesystem::create_directories(path);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

} // namespace

DesktopSession::DesktopSession(const std::filesystem::path& dir)
    : home_(PrivateFolder(dir / "home")), runtime_(PrivateFolder(dir / "runtime")) {
    const std::filesystem::path config = PrivateFolder(home_ / ".config");
    const std::filesystem::path data = PrivateFolder(home_ / ".local" / "share");
    const std::filesystem::path state = PrivateFolder(home_ / ".local" / "state");
    const std::filesystem::path cache = PrivateFolder(home_ / ".cache");
    changes_ = {{"HOME", home_.string()},           {"XDG_CONFIG_HOME", config.string()},
                {"XDG_DATA_HOME", data.string()},   {"XDG_STATE_HOME", state.string()},
                {"XDG_CACHE_HOME", cache.string()}, {"XDG_RUNTIME_DIR", runtime_.string()}};
    for (const char* name : foreignSession) {
        changes_.emplace_back(name, "");
    }

    // Where a desktop puts it: the bus socket in the runtime folder.
    const std::filesystem::path log = dir / "dbus.log";
    const std::string socket = (runtime_ / "bus").string();
    const std::optional<std::string> address = StartReporting(
        bus_,
        [&](int descriptor) {
            return std::vector<std::string>{"dbus-daemon",
                                            "--session",
                                            "--nofork",
                                            "--nopidfile",
                                            "--address=unix:path=" + socket,
                                            "--print-address=" + std::to_string(descriptor)};
        },
        Inherited(), log, busTimeout);
    if (!address) {
        bus_->Stop();
        throw std::runtime_error("the session bus did not start: " + ReadTextFile(log));
    }
    busAddress_ = *address;
    changes_.emplace_back("DBUS_SESSION_BUS_ADDRESS", busAddress_);
}

Environment DesktopSession::Inherited() const {
    Environment environment = Environment::Inherited();
    for (const auto& [name, value] : changes_) {
        if (value.empty()) {
            environment.Remove(name);
        } else {
            environment.Set(name, value);
        }
    }
    return environment;
}
