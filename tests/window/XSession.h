// A private X server for one test: Xvfb on a free display, optionally openbox on it, and the
// connection through which the test looks at windows, types, clicks and grabs the screen.
#pragma once

#include "ChildProcess.h"
#include "DesktopSession.h"
#include "Picture.h"
#include "Xvfb.h"

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

enum class WindowManager { Openbox, Fluxbox, Absent };

// An X window's id, as Xlib's Window is; Xlib's own header stays out of the tests, whose
// macros (None, Bool, Status) clash with GoogleTest's names.
using XWindow = unsigned long;
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name Xlib gives its Display.
struct _XDisplay;

std::ostream& operator<<(std::ostream& out, WindowManager manager);

// A button or key going down or coming up.
enum class Press { Down, Up };

// X pointer buttons by their core numbers.
enum class MouseButton : unsigned { Left = 1, Middle = 2, Right = 3 };

// What a window manager adds around a client: _NET_FRAME_EXTENTS.
struct FrameExtents {
    long left = 0;
    long right = 0;
    long top = 0;
    long bottom = 0;
};

// The screen the tests' server has unless a test asks for another: it holds the whole window at
// the designed place at a scale factor of 1.5 too.
constexpr Rect kTestScreen{0, 0, 1920, 1200};

// Whether a program is on PATH, or the window manager's program; a test that needs one that is
// not is skipped.
[[nodiscard]] bool Installed(std::string_view program);
[[nodiscard]] bool Installed(WindowManager manager);

class XSession {
public:
    // Starts a desktop session of its own in dir, the server with a screen of the size of
    // screen, and the window manager when asked for, and waits until all serve. Their logs go
    // to dir.
    XSession(WindowManager manager, const std::filesystem::path& dir, Rect screen = kTestScreen);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;
    XSession(XSession&&) = delete;
    XSession& operator=(XSession&&) = delete;

    // The DISPLAY value for programs started on this server.
    [[nodiscard]] const std::string& DisplayName() const { return name_; }
    [[nodiscard]] WindowManager Manager() const { return manager_; }
    // The home, the folders and the bus that programs started on this server share.
    [[nodiscard]] const DesktopSession& Desktop() const { return *desktop_; }
    [[nodiscard]] Rect Screen() const;
    // The part of the screen that windows are placed on: _NET_WORKAREA, less the manager's panels;
    // the whole screen without a manager.
    [[nodiscard]] Rect WorkArea() const;
    // Ends the X server under its clients, as a session that ends or a remote link that drops.
    void EndServer();
    [[nodiscard]] bool Serving() const { return display_ != nullptr; }

    // The viewable top-level windows whose _NET_WM_PID is pid, the bottom of the stack first.
    [[nodiscard]] std::vector<XWindow> WindowsOf(pid_t pid) const;
    // _NET_WM_NAME when set, else WM_NAME.
    [[nodiscard]] std::string Title(XWindow window) const;
    [[nodiscard]] std::string WmName(XWindow window) const;
    [[nodiscard]] std::optional<XWindow> TransientFor(XWindow window) const;
    // The client area on the screen: its absolute position and its size.
    [[nodiscard]] Rect ClientArea(XWindow window) const;
    [[nodiscard]] std::optional<FrameExtents> Frame(XWindow window) const;
    // The client area with the frame around it, as the window manager reports the frame.
    [[nodiscard]] Rect OuterBounds(XWindow window) const;
    // The window that takes the keyboard: the manager's active window, or the X input focus
    // when no manager runs.
    [[nodiscard]] XWindow KeyboardWindow() const;
    // Whether keys go to the window under the pointer: the X server's own focus, until a
    // program or a manager sets one.
    [[nodiscard]] bool KeyboardFollowsPointer() const;
    // Asks the window to close as a window manager's close button does: WM_DELETE_WINDOW.
    void Close(XWindow window);

    // What the window manager does to a window at the user's request. With no manager the
    // test itself does what one would: it configures, unmaps and maps the window.
    // Client area to the given place and size, as a pager or the frame's corner asks for.
    void MoveResize(XWindow window, const Rect& client);
    // Drags the bottom-right corner of the frame by the given distance.
    void DragFrameCorner(XWindow window, Point by);
    // Adds or removes _NET_WM_STATE_FULLSCREEN or the two _NET_WM_STATE_MAXIMIZED_* states.
    enum class State { Maximised, FullScreen };
    void SetState(XWindow window, State state, bool on);
    // Minimises through WM_CHANGE_STATE, and brings back through _NET_ACTIVE_WINDOW.
    void Minimise(XWindow window);
    void Restore(XWindow window);
    [[nodiscard]] bool Viewable(XWindow window) const;
    // A property of 32-bit items, such as _NET_WM_ICON; empty when it is not set.
    [[nodiscard]] std::vector<long> Longs(XWindow window, const char* property) const;

    // Input through XTest; each call returns once the server has handled it.
    void MovePointer(Point to);
    void Button(MouseButton button, Press press);
    void Click(MouseButton button);
    void Key(std::string_view keysym, Press press);
    // One stroke of key with the modifiers held, e.g. Stroke("a", {"Control_L"}).
    void Stroke(std::string_view key, std::initializer_list<std::string_view> modifiers = {});
    // Strokes of the keys for digits, letters, spaces and the marks of a path.
    void Type(std::string_view text);

    // The screen's pixels in area, given relative to origin.
    [[nodiscard]] Picture Grab(const Rect& area, Point origin = {}) const;

    // Makes this test the owner of the CLIPBOARD selection, so that a copy made afterwards is
    // seen as a change of owner.
    void OwnClipboard();
    // Waits until another client owns CLIPBOARD, then asks it for the text.
    [[nodiscard]] std::optional<std::string> ClipboardText(std::chrono::milliseconds within);

private:
    void StartServer(const std::filesystem::path& dir, const Rect& screen);
    void StartManager(const std::filesystem::path& dir);
    [[nodiscard]] unsigned long Intern(const char* name) const;
    [[nodiscard]] std::optional<std::vector<unsigned char>>
    Property(XWindow window, unsigned long property, int& format) const;
    void FindWindows(XWindow parent, pid_t pid, std::vector<XWindow>& found) const;
    void Sync() const;
    void SendToRoot(XWindow window, const char* message, std::initializer_list<long> data);

    WindowManager manager_;
    // Made first and ended last: the server and the manager run inside it.
    std::unique_ptr<DesktopSession> desktop_;
    std::string name_;
    std::unique_ptr<Xvfb> server_;
    std::unique_ptr<ChildProcess> windowManager_;
    _XDisplay* display_ = nullptr;
    XWindow clipboardWindow_ = 0;
};
