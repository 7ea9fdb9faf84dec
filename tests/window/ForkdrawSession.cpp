// Starting forkdraw on its own X server and the user's actions on its window.
#include "ForkdrawSession.h"

#include "FigureChecks.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace {

using std::chrono::milliseconds;

} // namespace

// The scaling and style variables of the tester's own desktop are dropped, as they would shift the
// controls from the fixed places in layout. The constructor applies a test's settings afterwards,
// so a test can still set QT_SCALE_FACTOR.
Environment ProgramEnvironment(const XSession& x) {
    Environment environment = x.Desktop().Inherited();
    environment.Set("DISPLAY", x.DisplayName()).Set("QT_QPA_PLATFORM", "xcb");
    for (const char* name :
         {"WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
          "QT_ENABLE_HIGHDPI_SCALING", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_STYLE_OVERRIDE",
          "QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR_ROUNDING_POLICY"}) {
        environment.Remove(name);
    }
    return environment;
}

// In client coordinates. The labels' boxes are widened to the edge of the drawing area and by a
// pixel or two above and below; the fields and the button keep their own bounds.
const std::vector<Rect>& layout::Controls() {
    static const std::vector<Rect> controls{
        Rect::FromCorners(label1.x, label1.y - 1, drawingLeft, label1.Bottom() + 2),
        Rect::FromCorners(edit2.x, edit2.y, edit2.Right(), edit2.Bottom()),
        Rect::FromCorners(label2.x, label2.y - 1, drawingLeft, label2.Bottom() + 2),
        Rect::FromCorners(edit1.x, edit1.y, edit1.Right(), edit1.Bottom()),
        Rect::FromCorners(button.x, button.y, button.Right(), button.Bottom()),
    };
    return controls;
}

// Grabs just the circle's box and two pixels around it: for a point at (400, 200), columns
// 393..406. The 10 here must match the default size of Circle, which the check uses.
bool CircleShowsAt(const XSession& x, const Rect& client, Point at) {
    const Rect box = CircleBox(at, 10);
    const Rect around = Rect::FromCorners(box.x - 2, box.y - 2, box.Right() + 2, box.Bottom() + 2);
    return static_cast<bool>(HasCircle(x.Grab(around, {client.x, client.y}), Circle{at}));
}

Point Centre(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

ForkdrawSession::ForkdrawSession(WindowManager manager,
                                 const std::vector<std::pair<std::string, std::string>>& settings,
                                 const std::vector<std::string>& launcher)
    : ForkdrawSession(manager, StartOptions{settings, launcher, {}, kTestScreen}) {}

// The order matters: the server needs the directory, the environment needs the server's display
// name, and the program needs both. A launcher goes before the executable on the command line, the
// program's arguments after it.
ForkdrawSession::ForkdrawSession(WindowManager manager, const StartOptions& options)
    : dir_(MakeTemporaryDirectory()) {
    x_ = std::make_unique<XSession>(manager, dir_, options.screen);
    Environment environment = ProgramEnvironment(*x_);
    for (const auto& [name, value] : options.settings) {
        environment.Set(name, value);
    }
    std::vector<std::string> command = options.launcher;
    command.emplace_back(FORKDRAW_EXE);
    command.insert(command.end(), options.arguments.begin(), options.arguments.end());
    program_ = std::make_unique<ChildProcess>(command, environment, dir_ / "forkdraw.log");
    WaitForMainWindow();
}

// The program ends before the server it draws on, and the directory goes last because the logs are
// in it. A failed removal is ignored, as a destructor must not throw.
ForkdrawSession::~ForkdrawSession() {
    program_.reset();
    x_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

// Sets main_, client_ and background_, on which the other methods rely, or throws with the last
// state seen, a picture of the screen and the logs.
void ForkdrawSession::WaitForMainWindow() {
    // Mapped, able to take the keyboard, and left where it is for a few polls in a row: the
    // layer fits its frame once the manager reports one, which moves the client.
    Rect last;
    int steady = 0;
    std::ostringstream seen;
    const bool ready = PollUntil(
        patience,
        [&] {
            // Cleared at each poll, so the message of a failed start tells only of the last one.
            seen.str("");
            if (!program_->Running()) {
                seen << "forkdraw ended with "
                     << program_->WaitForExit(milliseconds(0)).value_or(-1);
                return false;
            }
            const std::vector<XWindow> windows = x_->WindowsOf(program_->Pid());
            seen << windows.size() << " windows";
            if (windows.empty()) {
                return false;
            }
            main_ = windows.front();
            const XWindow keyboard = x_->KeyboardWindow();
            const bool framed = x_->Frame(main_).has_value();
            // Without a manager the keyboard follows the pointer until the program takes the focus.
            const bool takesKeys = x_->Manager() != WindowManager::Absent
                                       ? keyboard == main_ && framed
                                       : keyboard == main_ || x_->KeyboardFollowsPointer();
            const Rect area = x_->ClientArea(main_);
            seen << "; the first, " << main_ << ", at " << area << (framed ? ", framed" : "")
                 << "; the keyboard on " << keyboard;
            // Counts the polls that match the one before, so the area must hold through three
            // repeats; a move or a lost keyboard starts the count again.
            steady = takesKeys && area == last ? steady + 1 : 0;
            last = area;
            return steady >= 3;
        },
        milliseconds(20));
    if (!ready) {
        // Saved in the working directory, since the session's own is temporary. The display's
        // number without its colon keeps servers apart: ":99" gives startup-failure99.ppm.
        const std::filesystem::path screen =
            std::filesystem::current_path() /
            ("startup-failure" + x_->DisplayName().substr(1) + ".ppm");
        x_->Grab(x_->Screen()).Save(screen);
        // Where a running forkdraw waits tells a hang from a slow start.
        const std::string proc = "/proc/" + std::to_string(program_->Pid());
        throw std::runtime_error("forkdraw's window did not come up: " + seen.str() +
                                 "\nforkdraw waits in " + ReadTextFile(proc + "/wchan") +
                                 "\nThe screen: " + screen.string() + "\n" + Logs());
    }
    // Set before MoveTo, which adds the client's corner to the point it is given.
    client_ = last;
    // A neutral place for the pointer, so that keys reach the window without a manager too.
    MoveTo({client_.width - 20, client_.height - 20});
    const Picture picture = Settled();
    // Sampled before a test has drawn anything, and 20 pixels away from the pointer each way.
    background_ = picture.At({client_.width - 40, client_.height - 40});
}

// A window that is not viewable is passed to condition as an empty area, so condition must turn
// that down unless it is what the test awaits. On a timeout the test is marked failed but goes on,
// and client_ still takes the last area seen. The result refers to client_ and changes with the
// next wait.
const Rect& ForkdrawSession::WaitForClientArea(const std::string& what,
                                               const std::function<bool(const Rect&)>& condition) {
    Rect last;
    int steady = 0;
    const bool held = PollUntil(
        patience,
        [&] {
            const Rect area = x_->Viewable(main_) ? x_->ClientArea(main_) : Rect{};
            steady = condition(area) && area == last ? steady + 1 : 0;
            last = area;
            return steady >= 3;
        },
        milliseconds(20));
    if (!held) {
        ADD_FAILURE() << "timed out waiting for " << what << "; the client area is " << last;
    }
    client_ = last;
    return client_;
}

Rect ForkdrawSession::DrawingArea() const {
    return Rect::FromCorners(layout::drawingLeft, 0, client_.width, client_.height);
}

// Takes a point in the client area. It relies on client_, so after the window has moved or been
// resized WaitForClientArea must run first, or the pointer lands off by the move.
void ForkdrawSession::MoveTo(Point at) {
    x_->MovePointer(at + Point{client_.x, client_.y});
}

// Press::Down leaves the button held, for a drag; the caller has to release it.
void ForkdrawSession::Button(Point at, MouseButton button, Press press) {
    MoveTo(at);
    x_->Button(button, press);
}

void ForkdrawSession::Click(Point at, MouseButton button) {
    Button(at, button, Press::Down);
    x_->Button(button, Press::Up);
}

// The picture keeps client coordinates: its (0, 0) is the client area's top left corner wherever
// the window stands.
Picture ForkdrawSession::Grab() const {
    return x_->Grab(ClientRect(), {client_.x, client_.y});
}

// Settled means that two grabs in a row agree within region; the rest of the picture may still be
// changing. On a timeout the test is marked failed and the last grab is returned.
Picture ForkdrawSession::Settled(const Rect& region) {
    Picture last = Grab();
    const bool settled = PollUntil(
        patience,
        [&] {
            Picture next = Grab();
            const bool same = next.SameIn(last, region);
            last = std::move(next);
            return same;
        },
        milliseconds(30));
    if (!settled) {
        ADD_FAILURE() << "the picture in " << region << " never settled";
    }
    return last;
}

// The picture returned is grabbed anew after condition held, and condition is not asked again, so
// a caller that depends on it checks the result once more. On a timeout it is the last grab, which
// did not meet condition.
Picture ForkdrawSession::WaitFor(const std::string& what,
                                 const std::function<bool(const Picture&)>& condition) {
    std::optional<Picture> last;
    const bool held = PollUntil(patience, [&] {
        last = Grab();
        return condition(*last);
    });
    if (!held) {
        ADD_FAILURE() << "timed out waiting for " << what;
        return *last;
    }
    return Settled();
}

// The session takes the clipboard before Ctrl+C; doing so afterwards would displace the program's
// copy. The field is left with the keyboard and its whole text selected.
std::optional<std::string> ForkdrawSession::FieldText(const Rect& field) {
    x_->OwnClipboard();
    Click(Centre(field));
    x_->Stroke("a", {"Control_L"});
    x_->Stroke("c", {"Control_L"});
    return x_->ClipboardText(patience);
}

// The typed text replaces the selection. An empty text types nothing and leaves the old one in
// place, so clearing a field takes a BackSpace instead.
void ForkdrawSession::Retype(const Rect& field, std::string_view text) {
    Click(Centre(field));
    x_->Stroke("a", {"Control_L"});
    x_->Type(text);
}

std::vector<XWindow> ForkdrawSession::OtherWindows() const {
    std::vector<XWindow> boxes = x_->WindowsOf(program_->Pid());
    boxes.erase(std::remove(boxes.begin(), boxes.end(), main_), boxes.end());
    return boxes;
}

// Looks only at the first of the other windows, and waits until it has the keyboard, so that keys
// sent next reach it. Gives nothing on a timeout without failing the test; the caller asserts.
std::optional<XWindow> ForkdrawSession::WaitForBox() {
    std::optional<XWindow> box;
    PollUntil(patience, [&] {
        const std::vector<XWindow> boxes = OtherWindows();
        if (boxes.empty() || x_->KeyboardWindow() != boxes.front()) {
            return false;
        }
        box = boxes.front();
        return true;
    });
    return box;
}

// Sends the keys without a click, so the box must already hold the keyboard, as it does after
// WaitForBox.
std::optional<std::string> ForkdrawSession::BoxText() {
    x_->OwnClipboard();
    x_->Stroke("c", {"Control_L"});
    return x_->ClipboardText(patience);
}

void ForkdrawSession::Report(const std::string& testName) const {
    std::string file = testName;
    // The name of a parameterised test holds a slash, which would be taken for a directory:
    // DialogFitTest.X/Y becomes DialogFitTest_X_Y.ppm.
    std::replace_if(
        file.begin(), file.end(), [](char c) { return c == '/' || c == '.'; }, '_');
    const std::filesystem::path screen = std::filesystem::current_path() / (file + ".ppm");
    // A server that has ended cannot be grabbed from; the logs are written either way.
    if (x_->Serving()) {
        x_->Grab(x_->Screen()).Save(screen);
        std::cerr << "The screen when " << testName << " failed: " << screen.string() << '\n';
    }
    std::cerr << Logs();
}

// Call it from the test or its TearDown, while the session still exists: googletest has no current
// test outside one, and the destructor removes the logs. A suffix keeps the pictures of several
// sessions in one test apart.
void ForkdrawSession::ReportIfTestFailed(const std::string& suffix) const {
    if (!testing::Test::HasFailure()) {
        return;
    }
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    Report(std::string(info->test_suite_name()) + "." + info->name() + suffix);
}

// Goes through the logs of both managers whichever one was chosen, and leaves out those without
// text.
std::string ForkdrawSession::Logs() const {
    std::string logs;
    for (const char* log : {"forkdraw.log", "openbox.log", "fluxbox.log", "xvfb.log", "dbus.log"}) {
        const std::string text = ReadTextFile(dir_ / log);
        if (!text.empty()) {
            logs += "--- " + std::string(log) + " ---\n" + text + '\n';
        }
    }
    return logs;
}
