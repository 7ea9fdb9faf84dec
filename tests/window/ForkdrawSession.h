// The real forkdraw on a private X server, driven as a user drives it: where its controls are,
// pressing and typing at them, reading fields and the error box, and waiting for the picture.
#pragma once

#include "ChildProcess.h"
#include "Picture.h"
#include "XSession.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Generous, so that a sanitized build on a loaded machine passes; every wait polls.
constexpr std::chrono::milliseconds patience(20000);

// The form's controls in client coordinates, as the form file places them.
namespace layout {
constexpr Rect label1{8, 8, 67, 13};  // "Радиус круга", over the circle size
constexpr Rect edit2{8, 24, 121, 21}; // the circle size
constexpr Rect label2{8, 64, 66, 13}; // "Длина линии", over the line length
constexpr Rect edit1{8, 80, 121, 21}; // the line length
constexpr Rect button{8, 120, 121, 25};
// Where the controls and their focus frames may draw; figures are looked for elsewhere. The
// captions may grow to the right of their designed width, so their rows are left out whole.
const std::vector<Rect>& Controls();
// The part of the client area right of the column of controls.
constexpr int drawingLeft = 136;
} // namespace layout

[[nodiscard]] Point Centre(const Rect& r);

// forkdraw's environment as the desktop session of x would start it on x's display, with
// nothing that changes Qt's scale, style or platform inherited from the shell that runs the
// tests.
[[nodiscard]] Environment ProgramEnvironment(const XSession& x);

// How forkdraw is started: variables set in its environment, such as a scale factor; a command
// that starts it in its place by exec, such as prlimit with a limit; its arguments; and the
// size of the server's screen.
struct StartOptions {
    std::vector<std::pair<std::string, std::string>> settings;
    std::vector<std::string> launcher;
    std::vector<std::string> arguments;
    Rect screen = kTestScreen;
};

// Whether the circle of the starting size centred at at, in the coordinates of the client area
// client, is on the screen.
[[nodiscard]] bool CircleShowsAt(const XSession& x, const Rect& client, Point at);

class ForkdrawSession {
public:
    // Starts the server, the window manager when asked for, and forkdraw; returns once the
    // main window is mapped, can take the keyboard, and its picture has settled.
    // settings are variables set in forkdraw's environment, such as a scale factor; launcher
    // is a command that starts forkdraw in its place by exec, such as prlimit with a limit.
    explicit ForkdrawSession(WindowManager manager,
                             const std::vector<std::pair<std::string, std::string>>& settings = {},
                             const std::vector<std::string>& launcher = {});
    ForkdrawSession(WindowManager manager, const StartOptions& options);
    ~ForkdrawSession();
    ForkdrawSession(const ForkdrawSession&) = delete;
    ForkdrawSession& operator=(const ForkdrawSession&) = delete;
    ForkdrawSession(ForkdrawSession&&) = delete;
    ForkdrawSession& operator=(ForkdrawSession&&) = delete;

    [[nodiscard]] XSession& X() { return *x_; }
    [[nodiscard]] ChildProcess& Program() { return *program_; }
    [[nodiscard]] XWindow Main() const { return main_; }
    // The client area on the screen, as measured once the window settled.
    [[nodiscard]] const Rect& Client() const { return client_; }
    // Waits until the main window's client area holds condition and stays where it is for a
    // few polls in a row, and takes it as the client area from then on; a failure of the test
    // when it never does.
    const Rect& WaitForClientArea(const std::string& what,
                                  const std::function<bool(const Rect&)>& condition);
    // The client area in its own coordinates.
    [[nodiscard]] Rect ClientRect() const { return {0, 0, client_.width, client_.height}; }
    [[nodiscard]] Rect DrawingArea() const;
    // The erase colour of the form, read where nothing is drawn at start.
    [[nodiscard]] Pixel Background() const { return background_; }

    // Pointer and buttons at client coordinates.
    void MoveTo(Point at);
    void Button(Point at, MouseButton button, Press press);
    void Click(Point at, MouseButton button = MouseButton::Left);

    // The client area now.
    [[nodiscard]] Picture Grab() const;
    // The client area once region shows the same pixels in two grabs in a row.
    [[nodiscard]] Picture Settled(const Rect& region);
    [[nodiscard]] Picture Settled() { return Settled(DrawingArea()); }
    // Grabs until condition holds of the picture; a failure of the test when it never does.
    Picture WaitFor(const std::string& what, const std::function<bool(const Picture&)>& condition);

    // A field's text as a user copies it: click into it, Ctrl+A, Ctrl+C, read the clipboard.
    [[nodiscard]] std::optional<std::string> FieldText(const Rect& field);
    // Clicks into a field, selects all of it and types text over it.
    void Retype(const Rect& field, std::string_view text);

    // The program's viewable top-level windows besides the main one: an error box, a menu.
    [[nodiscard]] std::vector<XWindow> OtherWindows() const;
    // The error box once it is shown and takes the keyboard.
    [[nodiscard]] std::optional<XWindow> WaitForBox();
    // Ctrl+C in the box: the text it copies.
    [[nodiscard]] std::optional<std::string> BoxText();

    // What the test leaves behind when it fails: the screen and the programs' logs.
    void Report(const std::string& testName) const;
    // The same, under the running test's name and suffix, when the test has failed.
    void ReportIfTestFailed(const std::string& suffix = {}) const;

private:
    void WaitForMainWindow();
    [[nodiscard]] std::string Logs() const;

    std::filesystem::path dir_;
    std::unique_ptr<XSession> x_;
    std::unique_ptr<ChildProcess> program_;
    XWindow main_ = 0;
    Rect client_;
    Pixel background_ = 0;
};
