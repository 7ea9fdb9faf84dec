// Xvfb, openbox and the Xlib side of the window tests: properties, XTest input, screen grabs
// and the clipboard.
#include "XSession.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <type_traits>
#include <unistd.h>

static_assert(std::is_same_v<XWindow, Window>);
static_assert(std::is_same_v<_XDisplay, Display>);

namespace {

using std::chrono::milliseconds;

// Generous, because a sanitized build under load starts slowly; every wait polls.
constexpr milliseconds startTimeout(20000);

// Windows come and go while the tests look at them; a request about one that has just gone
// fails, and its caller sees the failure in the request's own result.
int IgnoreXErrors(Display* /*display*/, XErrorEvent* /*error*/) {
    return 0;
}

// New windows take the focus. Mouse bindings are on the frame alone, its title bar and the
// corner that resizes: left out, openbox would bind its defaults, whose click-to-focus grab on
// the client holds back a press that follows another at once. Its default keys all need Alt,
// which the tests never press.
constexpr std::string_view openboxConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
  <mouse>
    <context name="Titlebar">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
    <context name="BRCorner">
      <mousebind button="Left" action="Drag"><action name="Resize"/></mousebind>
    </context>
  </mouse>
</openbox_config>
)";
// fluxbox's own defaults but for what a desktop's start-up would add: click to focus, new windows
// focused, and a toolbar along the bottom that the work area leaves out; no root command and a
// style overlay that leaves the background alone, since its wallpaper setter opens a message box
// that takes the keyboard where it finds ImageMagick's display; no keys, menu or remembered
// windows of a user's. It lives where fluxbox looks for it in the session's home as well as being
// named on the command line: fluxbox 1.3 writes its stock configuration over a file named by -rc
// when that folder holds none.
std::filesystem::path WriteFluxboxConfig(const std::filesystem::path& home) {
    const std::filesystem::path folder = home / ".fluxbox";
    std::filesystem::create_directories(folder);
    for (const char* file : {"keys", "apps", "menu", "windowmenu"}) {
        std::ofstream(folder / file);
    }
    std::ofstream(folder / "overlay") << "background: none\n";
    std::filesystem::path init = folder / "init";
    std::ofstream(init) << "session.screen0.rootCommand:\n"
                        << "session.styleOverlay: " << (folder / "overlay").string() << "\n"
                        << "session.keyFile: " << (folder / "keys").string() << "\n"
                        << "session.appsFile: " << (folder / "apps").string() << "\n"
                        << "session.menuFile: " << (folder / "menu").string() << "\n"
                        << "session.screen0.windowMenu: " << (folder / "windowmenu").string()
                        << "\n"
                        << "session.screen0.focusModel: ClickFocus\n"
                        << "session.screen0.focusNewWindows: true\n"
                        << "session.screen0.workspaces: 1\n"
                        << "session.screen0.toolbar.visible: true\n"
                        << "session.screen0.toolbar.placement: BottomCenter\n"
                        << "session.screen0.toolbar.widthPercent: 100\n"
                        << "session.configVersion: 13\n";
    return init;
}

KeyCode CodeOf(Display* display, std::string_view name) {
    const KeySym symbol = XStringToKeysym(std::string(name).c_str());
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
    if (code == 0) {
        throw std::invalid_argument("no key for " + std::string(name));
    }
    return code;
}

} // namespace

std::ostream& operator<<(std::ostream& out, WindowManager manager) {
    switch (manager) {
    case WindowManager::Openbox:
        return out << "Openbox";
    case WindowManager::Fluxbox:
        return out << "Fluxbox";
    case WindowManager::Absent:
        break;
    }
    return out << "NoWindowManager";
}

bool Installed(WindowManager manager) {
    switch (manager) {
    case WindowManager::Openbox:
        return Installed("openbox");
    case WindowManager::Fluxbox:
        return Installed("fluxbox");
    case WindowManager::Absent:
        break;
    }
    return true;
}

bool Installed(std::string_view program) {
    const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    std::string_view rest = path;
    while (!rest.empty()) {
        const std::string_view folder = rest.substr(0, rest.find(':'));
        if (!folder.empty() &&
            access((std::string(folder) + "/" + std::string(program)).c_str(), X_OK) == 0) {
            return true;
        }
        rest.remove_prefix(std::min(rest.size(), folder.size() + 1));
    }
    return false;
}

XSession::XSession(WindowManager manager, const std::filesystem::path& dir, Rect screen)
    : manager_(manager), desktop_(std::make_unique<DesktopSession>(dir)) {
    XSetErrorHandler(IgnoreXErrors);
    StartServer(dir, screen);
    if (manager_ != WindowManager::Absent) {
        StartManager(dir);
    }
    clipboardWindow_ =
        XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    Sync();
}

XSession::~XSession() {
    if (display_ != nullptr) {
        XDestroyWindow(display_, clipboardWindow_);
        XCloseDisplay(display_);
    }
    windowManager_.reset();
    server_.reset();
    desktop_.reset();
}

void XSession::EndServer() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
    server_.reset();
}

void XSession::StartServer(const std::filesystem::path& dir, const Rect& screen) {
    // 96 dots per inch keeps Qt at a device pixel ratio of 1: one canvas pixel, one screen pixel.
    server_ = std::make_unique<Xvfb>(XvfbOptions{.width = screen.width,
                                                 .height = screen.height,
                                                 .dpi = 96,
                                                 .noReset = true,
                                                 .log = dir / "xvfb.log"});
    name_ = server_->Display();
    PollUntil(startTimeout, [this] {
        display_ = XOpenDisplay(name_.c_str());
        return display_ != nullptr;
    });
    if (display_ == nullptr) {
        throw std::runtime_error("cannot connect to Xvfb on " + name_);
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (XTestQueryExtension(display_, &event, &error, &major, &minor) == 0) {
        throw std::runtime_error("Xvfb on " + name_ + " has no XTEST extension");
    }
}

void XSession::StartManager(const std::filesystem::path& dir) {
    Environment environment = desktop_->Inherited();
    environment.Set("DISPLAY", name_);
    const std::string program = manager_ == WindowManager::Openbox ? "openbox" : "fluxbox";
    std::vector<std::string> command;
    if (manager_ == WindowManager::Openbox) {
        const std::filesystem::path config = dir / "openbox-rc.xml";
        std::ofstream(config) << openboxConfig;
        command = {"openbox", "--sm-disable", "--config-file", config.string()};
    } else {
        command = {"fluxbox", "-rc", WriteFluxboxConfig(desktop_->Home()).string()};
    }
    const std::filesystem::path log = dir / (program + ".log");
    windowManager_ = std::make_unique<ChildProcess>(command, environment, log);
    // A manager announces itself with a check window that names itself, early in its start;
    // a window mapped before it is ready can go unmanaged, never shown. So it is ready once it
    // has framed and shown a window of the test's own, asked again until it does.
    const Window root = DefaultRootWindow(display_);
    const bool announced = PollUntil(startTimeout, [&] {
        const std::vector<long> check = Longs(root, "_NET_SUPPORTING_WM_CHECK");
        if (check.empty()) {
            return false;
        }
        const std::vector<long> self =
            Longs(static_cast<Window>(check.front()), "_NET_SUPPORTING_WM_CHECK");
        return !self.empty() && self.front() == check.front();
    });
    const Window probe = XCreateSimpleWindow(display_, root, 0, 0, 16, 16, 0, 0, 0);
    const bool managing = announced && PollUntil(startTimeout, [&] {
                              XWindowAttributes attributes{};
                              if (XGetWindowAttributes(display_, probe, &attributes) != 0 &&
                                  attributes.map_state == IsViewable && Frame(probe).has_value()) {
                                  return true;
                              }
                              XMapWindow(display_, probe);
                              return false;
                          });
    XDestroyWindow(display_, probe);
    Sync();
    if (!managing) {
        throw std::runtime_error(program + " did not start managing windows: " + ReadTextFile(log));
    }
}

Rect XSession::Screen() const {
    return {0, 0, DisplayWidth(display_, DefaultScreen(display_)),
            DisplayHeight(display_, DefaultScreen(display_))};
}

Rect XSession::WorkArea() const {
    const std::vector<long> area = Longs(DefaultRootWindow(display_), "_NET_WORKAREA");
    if (manager_ == WindowManager::Absent || area.size() < 4) {
        return Screen();
    }
    return {static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
            static_cast<int>(area[3])};
}

unsigned long XSession::Intern(const char* name) const {
    return XInternAtom(display_, name, False);
}

void XSession::Sync() const {
    XSync(display_, False);
}

std::optional<std::vector<unsigned char>> XSession::Property(XWindow window, unsigned long property,
                                                             int& format) const {
    Atom type = None;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, window, property, 0, LONG_MAX / 4, False, AnyPropertyType,
                           &type, &format, &count, &after, &data) != Success ||
        type == None) {
        return std::nullopt;
    }
    // Xlib hands 32-bit items over as longs.
    const std::size_t itemSize = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
    std::vector<unsigned char> bytes(data, data + count * itemSize);
    XFree(data);
    return bytes;
}

std::vector<long> XSession::Longs(Window window, const char* property) const {
    int format = 0;
    const auto bytes = Property(window, Intern(property), format);
    if (!bytes || format != 32) {
        return {};
    }
    std::vector<long> values(bytes->size() / sizeof(long));
    std::memcpy(values.data(), bytes->data(), values.size() * sizeof(long));
    return values;
}

std::string XSession::WmName(Window window) const {
    int format = 0;
    const auto bytes = Property(window, XA_WM_NAME, format);
    return bytes && format == 8 ? std::string(bytes->begin(), bytes->end()) : std::string();
}

std::string XSession::Title(Window window) const {
    int format = 0;
    const auto bytes = Property(window, Intern("_NET_WM_NAME"), format);
    return bytes && format == 8 ? std::string(bytes->begin(), bytes->end()) : WmName(window);
}

std::optional<Window> XSession::TransientFor(Window window) const {
    Window owner = 0;
    if (XGetTransientForHint(display_, window, &owner) == 0) {
        return std::nullopt;
    }
    return owner;
}

void XSession::FindWindows(Window parent, pid_t pid, std::vector<Window>& found) const {
    Window root = 0;
    Window grandparent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, parent, &root, &grandparent, &children, &count) == 0) {
        return;
    }
    const std::vector<Window> list(children, children + count);
    XFree(children);
    for (const Window child : list) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, child, &attributes) == 0 ||
            attributes.map_state != IsViewable) {
            continue;
        }
        const std::vector<long> owner = Longs(child, "_NET_WM_PID");
        if (!owner.empty() && owner.front() == pid) {
            found.push_back(child);
        } else {
            // A window manager's frame holds its client one level down.
            FindWindows(child, pid, found);
        }
    }
}

std::vector<Window> XSession::WindowsOf(pid_t pid) const {
    std::vector<Window> found;
    FindWindows(DefaultRootWindow(display_), pid, found);
    return found;
}

Rect XSession::ClientArea(Window window) const {
    XWindowAttributes attributes{};
    int x = 0;
    int y = 0;
    Window child = 0;
    if (XGetWindowAttributes(display_, window, &attributes) == 0 ||
        XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y,
                              &child) == 0) {
        return {};
    }
    return {x, y, attributes.width, attributes.height};
}

std::optional<FrameExtents> XSession::Frame(Window window) const {
    const std::vector<long> extents = Longs(window, "_NET_FRAME_EXTENTS");
    if (extents.size() != 4) {
        return std::nullopt;
    }
    return FrameExtents{extents[0], extents[1], extents[2], extents[3]};
}

Rect XSession::OuterBounds(Window window) const {
    const Rect client = ClientArea(window);
    const FrameExtents frame = Frame(window).value_or(FrameExtents{});
    return {client.x - static_cast<int>(frame.left), client.y - static_cast<int>(frame.top),
            client.width + static_cast<int>(frame.left + frame.right),
            client.height + static_cast<int>(frame.top + frame.bottom)};
}

XWindow XSession::KeyboardWindow() const {
    if (manager_ != WindowManager::Absent) {
        const std::vector<long> active = Longs(DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW");
        return active.empty() ? None : static_cast<Window>(active.front());
    }
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    return focus;
}

bool XSession::KeyboardFollowsPointer() const {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    return focus == PointerRoot;
}

void XSession::Close(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = Intern("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(Intern("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    Sync();
}

void XSession::SendToRoot(Window window, const char* message, std::initializer_list<long> data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = Intern(message);
    event.xclient.format = 32;
    std::size_t i = 0;
    for (const long item : data) {
        event.xclient.data.l[i++] = item;
    }
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    Sync();
}

void XSession::MoveResize(Window window, const Rect& client) {
    if (manager_ == WindowManager::Absent) {
        XMoveResizeWindow(display_, window, client.x, client.y, static_cast<unsigned>(client.width),
                          static_cast<unsigned>(client.height));
        Sync();
        return;
    }
    // Static gravity: the place is the client's own; x, y, width and height given (bits 8 to
    // 11), asked for by a pager (source 2), which the manager obeys as the user's wish.
    constexpr long staticGravity = 10;
    constexpr long allGiven = 0xF00;
    constexpr long fromPager = 2L << 12;
    SendToRoot(
        window, "_NET_MOVERESIZE_WINDOW",
        {staticGravity | allGiven | fromPager, client.x, client.y, client.width, client.height});
}

void XSession::DragFrameCorner(Window window, Point by) {
    const Rect client = ClientArea(window);
    const std::optional<FrameExtents> frame = Frame(window);
    if (manager_ == WindowManager::Absent || !frame) {
        XResizeWindow(display_, window, static_cast<unsigned>(client.width + by.x),
                      static_cast<unsigned>(client.height + by.y));
        Sync();
        return;
    }
    // The grip at the right end of the frame's bottom edge, dragged in steps as a hand does, and
    // as a hand waits for the frame to follow: once the pointer is past the manager's drag
    // threshold, until the frame has started to move, and at the end before the release, until it
    // has come within the few pixels that the threshold costs. A manager that falls behind on a
    // loaded machine would otherwise start its resize where the pointer already is, or take the
    // release before the last motions, and end the drag short.
    const Point grip{client.Right() + static_cast<int>(frame->right) - 3,
                     client.Bottom() + static_cast<int>(frame->bottom) - 2};
    constexpr int steps = 10;
    constexpr int threshold = 10;
    constexpr milliseconds followTimeout(5000);
    const auto near = [&](Point to, int slack) {
        const Rect now = ClientArea(window);
        return std::abs(now.width - (client.width + to.x)) <= slack &&
               std::abs(now.height - (client.height + to.y)) <= slack;
    };
    MovePointer(grip);
    Button(MouseButton::Left, Press::Down);
    bool started = false;
    for (int step = 1; step <= steps; ++step) {
        const Point to{by.x * step / steps, by.y * step / steps};
        MovePointer({grip.x + to.x, grip.y + to.y});
        if (!started && std::max(std::abs(to.x), std::abs(to.y)) >= threshold) {
            started = true;
            PollUntil(followTimeout, [&] { return ClientArea(window) != client; });
        }
    }
    PollUntil(followTimeout, [&] { return near(by, threshold); });
    Button(MouseButton::Left, Press::Up);
}

void XSession::SetState(Window window, State state, bool on) {
    const long action = on ? 1 : 0; // _NET_WM_STATE_ADD, _NET_WM_STATE_REMOVE
    if (state == State::FullScreen) {
        SendToRoot(window, "_NET_WM_STATE",
                   {action, static_cast<long>(Intern("_NET_WM_STATE_FULLSCREEN")), 0, 2});
    } else {
        SendToRoot(window, "_NET_WM_STATE",
                   {action, static_cast<long>(Intern("_NET_WM_STATE_MAXIMIZED_VERT")),
                    static_cast<long>(Intern("_NET_WM_STATE_MAXIMIZED_HORZ")), 2});
    }
}

void XSession::Minimise(Window window) {
    if (manager_ == WindowManager::Absent) {
        XUnmapWindow(display_, window);
        Sync();
        return;
    }
    SendToRoot(window, "WM_CHANGE_STATE", {IconicState});
}

void XSession::Restore(Window window) {
    if (manager_ == WindowManager::Absent) {
        XMapWindow(display_, window);
        Sync();
        return;
    }
    SendToRoot(window, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
}

bool XSession::Viewable(Window window) const {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

void XSession::MovePointer(Point to) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), to.x, to.y, CurrentTime);
    Sync();
}

void XSession::Button(MouseButton button, Press press) {
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button),
                         press == Press::Down ? True : False, CurrentTime);
    Sync();
}

void XSession::Click(MouseButton button) {
    Button(button, Press::Down);
    Button(button, Press::Up);
}

void XSession::Key(std::string_view keysym, Press press) {
    XTestFakeKeyEvent(display_, CodeOf(display_, keysym), press == Press::Down ? True : False,
                      CurrentTime);
    Sync();
}

void XSession::Stroke(std::string_view key, std::initializer_list<std::string_view> modifiers) {
    for (const std::string_view modifier : modifiers) {
        Key(modifier, Press::Down);
    }
    Key(key, Press::Down);
    Key(key, Press::Up);
    for (auto modifier = std::rbegin(modifiers); modifier != std::rend(modifiers); ++modifier) {
        Key(*modifier, Press::Up);
    }
}

void XSession::Type(std::string_view text) {
    constexpr std::array<std::pair<char, std::string_view>, 5> named{
        {{' ', "space"}, {'/', "slash"}, {'.', "period"}, {'-', "minus"}, {',', "comma"}}};
    for (const char c : text) {
        const auto* name = std::find_if(named.begin(), named.end(),
                                        [c](const auto& key) { return key.first == c; });
        if (name != named.end()) {
            Stroke(name->second);
        } else if (c >= 'A' && c <= 'Z') {
            const char lower = static_cast<char>(c - 'A' + 'a');
            Stroke(std::string_view(&lower, 1), {"Shift_L"});
        } else if (c == '_') {
            Stroke("minus", {"Shift_L"});
        } else if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) {
            Stroke(std::string_view(&c, 1));
        } else {
            throw std::invalid_argument(std::string("no stroke for '") + c + "'");
        }
    }
}

Picture XSession::Grab(const Rect& area, Point origin) const {
    const Rect onScreen = area.Moved(origin).Intersected(Screen());
    if (onScreen.Empty()) {
        return {{}, {}};
    }
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), onScreen.x, onScreen.y,
                              static_cast<unsigned>(onScreen.width),
                              static_cast<unsigned>(onScreen.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        throw std::runtime_error("XGetImage failed");
    }
    std::vector<Pixel> pixels;
    pixels.reserve(static_cast<std::size_t>(onScreen.width) *
                   static_cast<std::size_t>(onScreen.height));
    for (int y = 0; y < onScreen.height; ++y) {
        for (int x = 0; x < onScreen.width; ++x) {
            pixels.push_back(static_cast<Pixel>(XGetPixel(image, x, y) & 0xFFFFFFU));
        }
    }
    XDestroyImage(image);
    return {onScreen.Moved({-origin.x, -origin.y}), std::move(pixels)};
}

void XSession::OwnClipboard() {
    XSetSelectionOwner(display_, Intern("CLIPBOARD"), clipboardWindow_, CurrentTime);
    Sync();
}

std::optional<std::string> XSession::ClipboardText(milliseconds within) {
    const Atom clipboard = Intern("CLIPBOARD");
    const bool taken = PollUntil(within, [&] {
        const Window owner = XGetSelectionOwner(display_, clipboard);
        return owner != None && owner != clipboardWindow_;
    });
    if (!taken) {
        return std::nullopt;
    }
    const Atom into = Intern("FORKDRAW_WINDOW_TEST_CLIPBOARD");
    XConvertSelection(display_, clipboard, Intern("UTF8_STRING"), into, clipboardWindow_,
                      CurrentTime);
    XFlush(display_);
    XEvent event{};
    const bool answered = PollUntil(within, [&] {
        return XCheckTypedWindowEvent(display_, clipboardWindow_, SelectionNotify, &event) != 0;
    });
    if (!answered || event.xselection.property == None) {
        return std::nullopt;
    }
    int format = 0;
    const auto bytes = Property(clipboardWindow_, into, format);
    XDeleteProperty(display_, clipboardWindow_, into);
    if (!bytes || format != 8) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}
