// forkdraw as a screen reader meets it, on a desktop session with its accessibility bus: read
// through AT-SPI, the window shows the drawing area, both fields and the clear button by the
// words a user hears, and the button's action run through AT-SPI clears the drawing.
#include "FigureChecks.h"
#include "ForkdrawSession.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using std::chrono::milliseconds;

// The form's hint, name and description, and the captions of the fields and the button.
constexpr const char* kAreaName = "Область рисования";
constexpr const char* kAreaDescription =
    "Левая кнопка мыши ставит круг, правая — вилку из двух линий с кругами";

// Whether the session bus has given name to a client, as dbus-send reports it.
bool NameOwned(const Environment& environment, const std::filesystem::path& dir,
               const std::string& name) {
    const std::filesystem::path log = dir / "dbus-send.log";
    std::filesystem::remove(log);
    ChildProcess query({"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                        "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                        "string:" + name},
                       environment, log);
    return query.WaitForExit(patience) == 0 &&
           ReadTextFile(log).find("boolean true") != std::string::npos;
}

TEST(ScreenReaderTest, FindsEveryControlByItsWordsAndClearsThroughTheButton) {
    const std::filesystem::path dir = MakeTemporaryDirectory();
    {
        XSession x(WindowManager::Absent, dir);
        const Environment environment = ProgramEnvironment(x);

        // The accessibility bus, started on the session's bus as a desktop starts it, and
        // switched on as a screen reader does before the program starts.
        ChildProcess launcher({AT_SPI_BUS_LAUNCHER, "--launch-immediately"}, environment,
                              dir / "at-spi.log");
        ASSERT_TRUE(
            PollUntil(patience, [&] { return NameOwned(environment, dir, "org.a11y.Bus"); }))
            << "the accessibility bus never took its name: " << ReadTextFile(dir / "at-spi.log");
        ChildProcess enable({"dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                             "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                             "string:org.a11y.Status", "string:ScreenReaderEnabled",
                             "variant:boolean:true"},
                            environment, dir / "enable.log");
        ASSERT_EQ(enable.WaitForExit(patience), 0) << ReadTextFile(dir / "enable.log");

        ChildProcess program({FORKDRAW_EXE}, environment, dir / "forkdraw.log");
        std::vector<XWindow> windows;
        ASSERT_TRUE(PollUntil(patience,
                              [&] {
                                  windows = x.WindowsOf(program.Pid());
                                  return !windows.empty() || !program.Running();
                              }) &&
                    !windows.empty())
            << "forkdraw's window did not come up: " << ReadTextFile(dir / "forkdraw.log");
        const Rect client = x.ClientArea(windows.front());
        const Point at{layout::drawingLeft + 100, 100};
        x.MovePointer(at + Point{client.x, client.y});
        x.Click(MouseButton::Left);
        ASSERT_TRUE(PollUntil(patience, [&] { return CircleShowsAt(x, client, at); }))
            << "the circle of a click never showed";

        ChildProcess reader({SCREEN_READER_PYTHON, SCREEN_READER_SCRIPT, kAreaName,
                             kAreaDescription, "Радиус круга", "Длина линии", "--", "Очистка"},
                            environment, dir / "reader.log");
        // Waiting for the application and each control is the script's own, within its bound.
        const std::optional<int> status = reader.WaitForExit(milliseconds(4 * patience));
        std::cout << ReadTextFile(dir / "reader.log");
        ASSERT_EQ(status, 0) << "the screen reader's view: " << ReadTextFile(dir / "reader.log")
                             << "forkdraw: " << ReadTextFile(dir / "forkdraw.log");
        EXPECT_TRUE(PollUntil(patience, [&] { return !CircleShowsAt(x, client, at); }))
            << "the button's action ran and the drawing stayed";
        EXPECT_TRUE(program.Running());
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

} // namespace
