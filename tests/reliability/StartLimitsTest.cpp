// The real program started under tight limits and with settings Qt cannot use: each start either
// opens a window that answers a click with a circle, or ends within a few seconds with one line
// on stderr that names the problem, and a status of 1 (2 for a setting that is not a number).
// Never a hang, a signal or a core.
#include "ForkdrawSession.h"

#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

using std::chrono::milliseconds;

// What a start may take before it has either shown its window or said why not.
constexpr milliseconds kStartBound(15000);

struct StartCase {
    const char* name;
    std::vector<std::string> launcher;
    std::vector<std::pair<std::string, std::string>> settings;
    // The status and the line of a refusal; no status for a start that must open the window.
    std::optional<int> status;
    const char* line = "";
};

std::vector<std::string> Prlimit(const std::string& limit) {
    return {"prlimit", limit};
}

// A user's own processes, of which there is one or two, and a limit on them: ulimit -u, which
// only binds a user other than root.
std::vector<std::string> AsUserWithProcessLimit(int processes) {
    return {"setpriv",
            "--reuid=nobody",
            "--regid=nogroup",
            "--clear-groups",
            "bash",
            "-c",
            "ulimit -u " + std::to_string(processes) + " && exec \"$0\""};
}

std::vector<StartCase> Cases() {
    const char* const scale = "forkdraw: QT_SCALE_FACTOR='.*' is not a usable scale: .*";
    const char* const noNumber = "forkdraw: QT_SCALE_FACTOR='.*' is not a number: .*";
    const char* const files = R"(forkdraw: too few file descriptors: .* raise it \(ulimit -n\))";
    return {
        {"OneFreeDescriptor", Prlimit("--nofile=6"), {}, 1, files},
        {"EightFreeDescriptors", Prlimit("--nofile=13"), {}, 1, files},
        {"EnoughDescriptors", Prlimit("--nofile=64"), {}, std::nullopt},
        {"Stack64KiB",
         Prlimit("--stack=65536"),
         {},
         1,
         R"(forkdraw: the stack is limited to 64 KiB, .* raise it \(ulimit -s\))"},
        {"Stack1MiB", Prlimit("--stack=1048576"), {}, std::nullopt},
        {"NoThreadCanStart",
         AsUserWithProcessLimit(1),
         {},
         1,
         R"(forkdraw: cannot start a thread \(.*\): .* raise it \(ulimit -u\))"},
        {"ScaleZero", {}, {{"QT_SCALE_FACTOR", "0"}}, 1, scale},
        {"ScaleNegative", {}, {{"QT_SCALE_FACTOR", "-1"}}, 1, scale},
        {"ScaleInfinite", {}, {{"QT_SCALE_FACTOR", "inf"}}, 1, scale},
        {"ScaleHuge", {}, {{"QT_SCALE_FACTOR", "1e9"}}, 1, scale},
        {"ScaleTiny", {}, {{"QT_SCALE_FACTOR", "1e-9"}}, 1, scale},
        {"ScaleNotANumber", {}, {{"QT_SCALE_FACTOR", "nan"}}, 2, noNumber},
        {"ScaleText", {}, {{"QT_SCALE_FACTOR", "abc"}}, 2, noNumber},
        {"ScaleUsable", {}, {{"QT_SCALE_FACTOR", "1.5"}}, std::nullopt},
        {"FontDpiText",
         {},
         {{"QT_FONT_DPI", "abc"}},
         2,
         "forkdraw: QT_FONT_DPI='abc' is not a whole number: .*"},
        {"FontDpiHuge",
         {},
         {{"QT_FONT_DPI", "100000"}},
         1,
         "forkdraw: QT_FONT_DPI='100000' is not a usable density: .*"},
        {"FontDpiUsable", {}, {{"QT_FONT_DPI", "144"}}, std::nullopt},
    };
}

TEST(StartLimitsTest, EveryStartOpensAWorkingWindowOrSaysWhyNot) {
    const std::filesystem::path dir = MakeTemporaryDirectory();
    XSession x(WindowManager::Absent, dir);
    for (const StartCase& start : Cases()) {
        SCOPED_TRACE(start.name);
        if (!start.launcher.empty() && start.launcher.front() == "setpriv" && geteuid() != 0) {
            std::cout << "[ SKIPPED  ] " << start.name << ": setpriv needs root\n";
            continue;
        }
        Environment environment = ProgramEnvironment(x);
        for (const auto& [name, value] : start.settings) {
            environment.Set(name, value);
        }
        std::vector<std::string> command = start.launcher;
        command.emplace_back(FORKDRAW_EXE);
        const std::filesystem::path log = dir / (std::string(start.name) + ".log");
        ChildProcess program(command, environment, log);
        std::vector<XWindow> windows;
        const bool settled = PollUntil(kStartBound, [&] {
            windows = x.WindowsOf(program.Pid());
            return !windows.empty() || !program.Running();
        });
        ASSERT_TRUE(settled) << "neither a window nor an end within the bound";

        if (start.status) {
            const std::optional<int> status = program.WaitForExit(kStartBound);
            EXPECT_EQ(status, start.status) << "a window came up, or a signal ended it";
            const std::vector<std::string> lines = NonEmptyLines(ReadTextFile(log));
            ASSERT_EQ(lines.size(), 1U) << ReadTextFile(log);
            EXPECT_TRUE(std::regex_match(lines.front(), std::regex(start.line))) << lines.front();
            continue;
        }
        ASSERT_FALSE(windows.empty())
            << "ended with " << program.WaitForExit({}).value_or(-1) << ": " << ReadTextFile(log);
        // A window that never paints stays black; one that paints shows the form's colour.
        const Rect client = x.ClientArea(windows.front());
        const Point corner{client.width - 5, client.height - 5};
        EXPECT_TRUE(PollUntil(patience, [&] {
            return x.Grab({corner.x, corner.y, 1, 1}, {client.x, client.y}).At(corner) != black;
        })) << "the window never painted";
        // A circle's size is in client pixels, so it is looked for where one is one screen pixel.
        if (start.settings.empty()) {
            const Point at{client.width - 40, client.height - 40};
            x.MovePointer(at + Point{client.x, client.y});
            x.Click(MouseButton::Left);
            EXPECT_TRUE(PollUntil(patience, [&] {
                return CircleShowsAt(x, client, at) || !program.Running();
            })) << "no circle for a click";
        }
        EXPECT_TRUE(program.Running());
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

// A session bus that takes the connection and never says a word, as a hung bus does: the window
// still comes up within the bound, and one line says the bus was left out.
TEST(StartLimitsTest, ASilentSessionBusDoesNotHoldTheStart) {
    const std::filesystem::path dir = MakeTemporaryDirectory();
    XSession x(WindowManager::Absent, dir);
    const std::filesystem::path bus = dir / "silent-bus";
    // Listening is enough: the kernel queues each connection, and nothing reads it.
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(bus.string().size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, bus.c_str(), bus.string().size());
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 16), 0);

    Environment environment = ProgramEnvironment(x);
    environment.Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + bus.string());
    const std::filesystem::path log = dir / "forkdraw.log";
    ChildProcess program({FORKDRAW_EXE}, environment, log);
    EXPECT_TRUE(PollUntil(kStartBound, [&] { return !x.WindowsOf(program.Pid()).empty(); }))
        << ReadTextFile(log);
    const std::vector<std::string> lines = NonEmptyLines(ReadTextFile(log));
    ASSERT_EQ(lines.size(), 1U) << ReadTextFile(log);
    EXPECT_EQ(lines.front(), "forkdraw: the session bus at " + bus.string() +
                                 " does not answer; going on without it, and so without "
                                 "accessibility");
    close(listener);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

} // namespace
