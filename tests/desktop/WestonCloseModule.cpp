// A weston module for the Wayland test: it reports each window that maps, acts on it as a user
// would with a pointer and a keyboard of its own, reads back what the window then shows, and
// closes it the way a user's click on its close button would.
//
// Loaded with `weston --modules=/path/to/this.so`; it writes one line to standard output for
// each event, so the test reads them apart from weston's own log on standard error:
//   mapped title=T app_id=A       the window is on screen
//   input NAME ok|failed: WHY     what a double click, a triple click, a double right click
//                                 and typing around a press did (needs the pixman renderer)
//   close-sent title=T app_id=A   the compositor asked it to close (xdg_toplevel.close)
//   destroyed title=T app_id=A    its surface is gone
// With FORKDRAW_WESTON_WATCH_ONLY set it only reports, and leaves the windows alone.
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>
#include <linux/input-event-codes.h>
#include <list>
#include <string>
#include <vector>
#include <wayland-server-core.h>
#include <weston.h>

// Input as a backend feeds it in: libweston exports these, and declares them only in a header
// of its own that it does not install. As in libweston 10.
extern "C" {
void notify_motion_absolute(weston_seat* seat, const timespec* time, double x, double y);
void notify_button(weston_seat* seat, const timespec* time, int32_t button,
                   wl_pointer_button_state state);
void notify_pointer_frame(weston_seat* seat);
void notify_key(weston_seat* seat, const timespec* time, uint32_t key, wl_keyboard_key_state state,
                weston_key_state_update update);
void weston_seat_init(weston_seat* seat, weston_compositor* compositor, const char* name);
int weston_seat_init_pointer(weston_seat* seat);
int weston_seat_init_keyboard(weston_seat* seat, struct xkb_keymap* keymap);
}

namespace {

using Clock = std::chrono::steady_clock;

// How long a window must stay on screen before it counts as shown and is asked to close.
constexpr auto shownFor = std::chrono::seconds(2);
// Before the user's first action the program has drawn its first frame.
constexpr auto settleFor = std::chrono::seconds(1);
// How long the picture may take to show what the actions did.
constexpr auto judgeWithin = std::chrono::seconds(5);
constexpr int pollMilliseconds = 50;

enum class Stage { Waiting, Judging, Done };

struct Window {
    weston_surface* surface = nullptr;
    weston_desktop_surface* desktopSurface = nullptr;
    Clock::time_point mappedAt;
    bool closeSent = false;
    Stage input = Stage::Waiting;
    Clock::time_point actedAt;
    wl_listener destroyed{};
    std::string title;
    std::string appId;
};

struct Closer {
    weston_compositor* compositor = nullptr;
    wl_event_source* timer = nullptr;
    std::list<Window> windows;
    weston_seat seat{};
    // The time of the next event, in the input's own clock: each action is stamped apart from
    // the last as the script says, so that the program sees quick clicks as quick.
    timespec stamp{};
};

// The lists of libwayland are intrusive: each link sits inside the object that it lists.
template <class T, class Link> T* Owner(Link* link, std::size_t offset) {
    return reinterpret_cast<T*>(reinterpret_cast<char*>(link) - offset);
}

std::string Text(const char* value) {
    return value != nullptr ? value : "";
}

void Report(const char* event, const Window& window) {
    std::printf("%s title=%s app_id=%s\n", event, window.title.c_str(), window.appId.c_str());
    std::fflush(stdout);
}

Closer& TheCloser() {
    static Closer closer;
    return closer;
}

void OnSurfaceDestroyed(wl_listener* listener, void* /*data*/) {
    auto* window = Owner<Window>(listener, offsetof(Window, destroyed));
    Report("destroyed", *window);
    wl_list_remove(&window->destroyed.link);
    TheCloser().windows.remove_if([window](const Window& each) { return &each == window; });
}

Window* Find(Closer& closer, const weston_surface* surface) {
    for (Window& window : closer.windows) {
        if (window.surface == surface) {
            return &window;
        }
    }
    return nullptr;
}

void Track(Closer& closer, weston_surface* surface, weston_desktop_surface* desktopSurface) {
    Window& window = closer.windows.emplace_back();
    window.surface = surface;
    window.desktopSurface = desktopSurface;
    window.mappedAt = Clock::now();
    window.title = Text(weston_desktop_surface_get_title(desktopSurface));
    window.appId = Text(weston_desktop_surface_get_app_id(desktopSurface));
    window.destroyed.notify = OnSurfaceDestroyed;
    wl_signal_add(&surface->destroy_signal, &window.destroyed);
    Report("mapped", window);
}

// The user's actions, at points of the window's client area, which shows no frame of its own.
struct Spot {
    int x = 0;
    int y = 0;
};

enum class Kind { Press, Release, KeyDown, KeyUp };

struct Action {
    Kind kind;
    uint32_t code; // a button or a key, as the kernel numbers them
    Spot at;
    int afterMs; // after the action before it
};

// Longer than any double-click interval, and quick enough for one.
constexpr int apart = 1000;
constexpr int quick = 30;

void Click(std::vector<Action>& script, Spot at, uint32_t button, int afterMs) {
    script.push_back({Kind::Press, button, at, afterMs});
    script.push_back({Kind::Release, button, at, 10});
}

void Stroke(std::vector<Action>& script, uint32_t key) {
    script.push_back({Kind::KeyDown, key, {}, 10});
    script.push_back({Kind::KeyUp, key, {}, 10});
}

std::vector<Action> Script() {
    std::vector<Action> script;
    // A double click, a triple click and a double right click, each a few pixels apart.
    Click(script, {250, 100}, BTN_LEFT, apart);
    Click(script, {253, 100}, BTN_LEFT, quick);
    Click(script, {250, 200}, BTN_LEFT, apart);
    Click(script, {253, 200}, BTN_LEFT, quick);
    Click(script, {256, 200}, BTN_LEFT, quick);
    Click(script, {450, 100}, BTN_RIGHT, apart);
    Click(script, {453, 100}, BTN_RIGHT, quick);
    // The circle size typed as 12, a press in the drawing, then a 0 typed on: 120.
    Click(script, {68, 34}, BTN_LEFT, apart); // into the upper field
    script.push_back({Kind::KeyDown, KEY_LEFTCTRL, {}, 10});
    Stroke(script, KEY_A);
    script.push_back({Kind::KeyUp, KEY_LEFTCTRL, {}, 10});
    Stroke(script, KEY_1);
    Stroke(script, KEY_2);
    Click(script, {450, 250}, BTN_LEFT, apart);
    Stroke(script, KEY_0);
    Click(script, {550, 190}, BTN_LEFT, apart);
    return script;
}

// What the script must leave on the screen: the outline of each circle where its box begins
// or ends, so that a figure missing or made with another size shows.
struct Probe {
    Spot at;
    bool black;
};

struct Expectation {
    const char* name;
    std::vector<Probe> probes;
};

const std::vector<Expectation>& Expectations() {
    static const std::vector<Expectation> expectations{
        // Circles of size 10 span columns x-5 to x+4: the first's left and the second's right.
        {"double-click", {{{245, 100}, true}, {{257, 100}, true}}},
        // The second circle's left outline shows only if it was drawn over the first.
        {"triple-click", {{{245, 200}, true}, {{248, 200}, true}, {{260, 200}, true}}},
        // Each fork's arms start at its press point, alone in its row.
        {"double-right-click", {{{450, 100}, true}, {{453, 100}, true}, {{451, 100}, false}}},
        // A circle of 12 at the first press; one of 120 at the second, none of 12 there.
        {"typing-around-a-press", {{{444, 250}, true}, {{490, 190}, true}, {{544, 190}, false}}},
    };
    return expectations;
}

timespec Later(timespec time, int ms) {
    constexpr long perSecond = 1000000000;
    time.tv_nsec += static_cast<long>(ms) * 1000000;
    time.tv_sec += time.tv_nsec / perSecond;
    time.tv_nsec %= perSecond;
    return time;
}

weston_view* ViewOf(const Window& window) {
    wl_list* views = &window.surface->views;
    if (views->next == views) {
        return nullptr;
    }
    return Owner<weston_view>(views->next, offsetof(weston_view, surface_link));
}

// Where a point of the client area is on the compositor's screen.
bool ToScreen(const Window& window, Spot at, double& x, double& y) {
    weston_view* view = ViewOf(window);
    if (view == nullptr) {
        return false;
    }
    const weston_geometry geometry = weston_desktop_surface_get_geometry(window.desktopSurface);
    x = static_cast<double>(view->geometry.x) + geometry.x + at.x;
    y = static_cast<double>(view->geometry.y) + geometry.y + at.y;
    return true;
}

void Act(Closer& closer, const Window& window) {
    clock_gettime(CLOCK_MONOTONIC, &closer.stamp);
    for (const Action& action : Script()) {
        closer.stamp = Later(closer.stamp, action.afterMs);
        switch (action.kind) {
        case Kind::Press:
        case Kind::Release: {
            double x = 0;
            double y = 0;
            if (!ToScreen(window, action.at, x, y)) {
                return;
            }
            if (action.kind == Kind::Press) {
                notify_motion_absolute(&closer.seat, &closer.stamp, x, y);
                notify_pointer_frame(&closer.seat);
            }
            notify_button(&closer.seat, &closer.stamp, static_cast<int32_t>(action.code),
                          action.kind == Kind::Press ? WL_POINTER_BUTTON_STATE_PRESSED
                                                     : WL_POINTER_BUTTON_STATE_RELEASED);
            notify_pointer_frame(&closer.seat);
            break;
        }
        case Kind::KeyDown:
        case Kind::KeyUp:
            notify_key(&closer.seat, &closer.stamp, action.code,
                       action.kind == Kind::KeyDown ? WL_KEYBOARD_KEY_STATE_PRESSED
                                                    : WL_KEYBOARD_KEY_STATE_RELEASED,
                       STATE_UPDATE_AUTOMATIC);
            break;
        }
    }
}

// The failure of one expectation, or an empty text when the screen shows it.
std::string Judge(const Closer& closer, const Window& window, const Expectation& expectation) {
    weston_view* view = ViewOf(window);
    weston_compositor* compositor = closer.compositor;
    if (view == nullptr || view->output == nullptr) {
        return "the window is on no output";
    }
    weston_output* output = view->output;
    for (const Probe& probe : expectation.probes) {
        double x = 0;
        double y = 0;
        ToScreen(window, probe.at, x, y);
        const auto column = static_cast<int>(std::lround(x)) - output->x;
        auto row = static_cast<int>(std::lround(y)) - output->y;
        if (column < 0 || row < 0 || column >= output->width || row >= output->height) {
            return "a probe lies off the screen";
        }
        if ((compositor->capabilities & WESTON_CAP_CAPTURE_YFLIP) != 0) {
            row = output->height - 1 - row;
        }
        uint32_t pixel = 0x12345678;
        if (compositor->renderer->read_pixels(output, compositor->read_format, &pixel,
                                              static_cast<uint32_t>(column),
                                              static_cast<uint32_t>(row), 1, 1) != 0 ||
            pixel == 0x12345678) {
            return "the renderer cannot read the screen (weston needs --use-pixman)";
        }
        const bool black = (pixel & 0xFFFFFFU) == 0;
        if (black != probe.black) {
            char text[96];
            std::snprintf(text, sizeof text, "(%d, %d) is %06x, %s", probe.at.x, probe.at.y,
                          pixel & 0xFFFFFFU, probe.black ? "not black" : "black");
            return text;
        }
    }
    return {};
}

void Drive(Closer& closer, Window& window, Clock::time_point now) {
    if (window.input == Stage::Waiting && now - window.mappedAt >= settleFor) {
        Act(closer, window);
        window.input = Stage::Judging;
        window.actedAt = now;
        return;
    }
    if (window.input != Stage::Judging) {
        return;
    }
    std::vector<std::string> failures;
    bool allHold = true;
    for (const Expectation& expectation : Expectations()) {
        failures.push_back(Judge(closer, window, expectation));
        allHold = allHold && failures.back().empty();
    }
    if (!allHold && now - window.actedAt < judgeWithin) {
        return;
    }
    for (std::size_t i = 0; i < failures.size(); ++i) {
        std::printf("input %s %s%s\n", Expectations()[i].name,
                    failures[i].empty() ? "ok" : "failed: ", failures[i].c_str());
    }
    std::fflush(stdout);
    window.input = Stage::Done;
}

// Every window of a client lives in one of the compositor's layers once the shell shows it.
void Poll(Closer& closer) {
    wl_list* layers = &closer.compositor->layer_list;
    for (wl_list* layerLink = layers->next; layerLink != layers; layerLink = layerLink->next) {
        auto* layer = Owner<weston_layer>(layerLink, offsetof(weston_layer, link));
        wl_list* views = &layer->view_list.link;
        for (wl_list* viewLink = views->next; viewLink != views; viewLink = viewLink->next) {
            auto* view = Owner<weston_view>(viewLink, offsetof(weston_view, layer_link.link));
            weston_surface* surface = view->surface;
            // The shell's own panel and background are not desktop surfaces, and are left alone.
            weston_desktop_surface* desktopSurface = weston_surface_get_desktop_surface(surface);
            if (desktopSurface == nullptr || !weston_surface_is_mapped(surface) ||
                Find(closer, surface) != nullptr) {
                continue;
            }
            Track(closer, surface, desktopSurface);
        }
    }
    static const bool watchOnly = std::getenv("FORKDRAW_WESTON_WATCH_ONLY") != nullptr;
    if (watchOnly) {
        return;
    }
    const auto now = Clock::now();
    for (Window& window : closer.windows) {
        Drive(closer, window, now);
        if (!window.closeSent && window.input == Stage::Done && now - window.mappedAt >= shownFor) {
            window.closeSent = true;
            Report("close-sent", window);
            weston_desktop_surface_close(window.desktopSurface);
        }
    }
}

int OnTimer(void* data) {
    auto* closer = static_cast<Closer*>(data);
    Poll(*closer);
    wl_event_source_timer_update(closer->timer, pollMilliseconds);
    return 0;
}

} // namespace

// The entry point that weston looks up by name; its parameters are named as in weston.h.
extern "C" WL_EXPORT int wet_module_init(weston_compositor* ec, int* /*argc*/, char* /*argv*/[]) {
    Closer& closer = TheCloser();
    closer.compositor = ec;
    // The headless backend has no input of its own: a seat with a pointer and a keyboard.
    weston_seat_init(&closer.seat, ec, "forkdraw-test");
    if (weston_seat_init_pointer(&closer.seat) != 0 ||
        weston_seat_init_keyboard(&closer.seat, nullptr) != 0) {
        return -1;
    }
    wl_event_loop* loop = wl_display_get_event_loop(ec->wl_display);
    closer.timer = wl_event_loop_add_timer(loop, OnTimer, &closer);
    if (closer.timer == nullptr) {
        return -1;
    }
    wl_event_source_timer_update(closer.timer, pollMilliseconds);
    return 0;
}
