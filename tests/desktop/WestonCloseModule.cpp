// A weston module for the Wayland test: it reports each window that maps, and closes it
// two seconds later the way a user's click on its close button would.
//
// Loaded with `weston --modules=/path/to/this.so`; it writes one line to standard output for
// each event, so the test reads them apart from weston's own log on standard error:
//   mapped title=T app_id=A       the window is on screen
//   close-sent title=T app_id=A   the compositor asked it to close (xdg_toplevel.close)
//   destroyed title=T app_id=A    its surface is gone
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>
#include <list>
#include <string>
#include <wayland-server-core.h>
#include <weston.h>

namespace {

using Clock = std::chrono::steady_clock;

// How long a window must stay on screen before it counts as shown and is asked to close.
constexpr auto shownFor = std::chrono::seconds(2);
constexpr int pollMilliseconds = 50;

struct Window {
    weston_surface* surface = nullptr;
    weston_desktop_surface* desktopSurface = nullptr;
    Clock::time_point mappedAt;
    bool closeSent = false;
    wl_listener destroyed{};
    std::string title;
    std::string appId;
};

struct Closer {
    weston_compositor* compositor = nullptr;
    wl_event_source* timer = nullptr;
    std::list<Window> windows;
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
    const auto now = Clock::now();
    for (Window& window : closer.windows) {
        if (!window.closeSent && now - window.mappedAt >= shownFor) {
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
    wl_event_loop* loop = wl_display_get_event_loop(ec->wl_display);
    closer.timer = wl_event_loop_add_timer(loop, OnTimer, &closer);
    if (closer.timer == nullptr) {
        return -1;
    }
    wl_event_source_timer_update(closer.timer, pollMilliseconds);
    return 0;
}
