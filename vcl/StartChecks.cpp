// The checks of the session's settings and limits, each giving one line and what to change.
#include "StartChecks.h"

#include "AddressSpace.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <future>
#include <string_view>
#include <sys/resource.h>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Address space that must be free when Qt starts: its platform plugin and the libraries that
// plugin loads, the fonts, the event thread's stack, the main window's first pictures (about 27
// MiB on X), then the box and the reserve, with room to spare. A start under a limit that leaves
// less would fail inside Qt, where nothing can report it.
constexpr std::size_t kStartMiB = 40;

// Descriptors Qt opens while it starts and shows the window: the display's socket, its event
// notifiers, the icon theme's cache, each plugin while it is loaded. About 8 are in use at the
// first frame; with fewer than that free, GLib aborts or the window never paints.
constexpr long kDescriptorsNeeded = 16;

// The main thread's stack: Qt's start needs about 90 KiB; below that it overflows at once.
constexpr rlim_t kStackNeeded = rlim_t{256} << 10;

// Threads Qt starts beside the main one: the X connection's event reader, and the session bus's
// for the accessibility bridge. One it cannot start leaves it waiting for ever.
constexpr int kThreadsNeeded = 2;

// The scale factors a window can be drawn at, as QT_SCALE_FACTOR or through QT_FONT_DPI.
constexpr double kLowestScale = 0.5;
constexpr double kHighestScale = 8;
constexpr long kDesignDpi = 96;

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string Quoted(std::string_view variable, std::string_view value) {
    return std::string(variable) + "='" + std::string(value) + "'";
}

std::string Number(double value) {
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return {text.data(), result.ptr};
}

// The variable's value without the blanks around it; empty where it is not set.
std::string_view Setting(std::string_view variable) {
    const char* const set = std::getenv(variable.data());
    return Trimmed(set != nullptr ? set : "");
}

// Reads all of text as a number: std::errc::invalid_argument where it holds anything else, even
// after a number out of range; std::errc::result_out_of_range for a number too large.
template <class Number> std::errc ReadWhole(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return end != text.data() + text.size() ? std::errc::invalid_argument : error;
}

// The refusal of a setting, naming it with its value and what to give instead. The refusals are
// cold, so that the code which words them stays out of the pages every start reads.
[[gnu::cold]] StartRefusal Refuse(std::string_view variable, std::string_view value,
                                  const std::string& problem, int status) {
    return {Quoted(variable, value) + " is not " + problem + ", or unset it", status};
}

// QT_SCALE_FACTOR scales every window; Qt takes 0, a negative number or infinity without a word
// and then never shows one.
std::optional<StartRefusal> ScaleFactorProblem() {
    constexpr std::string_view variable = "QT_SCALE_FACTOR";
    const std::string_view value = Setting(variable);
    if (value.empty()) {
        return std::nullopt;
    }
    double scale = 0;
    if (ReadWhole(value, scale) != std::errc() || std::isnan(scale)) {
        return Refuse(variable, value, "a number: give a scale such as 1.5", 2);
    }
    if (!(scale >= kLowestScale && scale <= kHighestScale)) {
        return Refuse(variable, value,
                      "a usable scale: give one from " + Number(kLowestScale) + " to " +
                          Number(kHighestScale),
                      1);
    }
    return std::nullopt;
}

// QT_FONT_DPI stands in for the screen's density, and so scales the windows as well as the
// text: 192 is a scale of 2.
std::optional<StartRefusal> FontDpiProblem() {
    constexpr std::string_view variable = "QT_FONT_DPI";
    const std::string_view value = Setting(variable);
    if (value.empty()) {
        return std::nullopt;
    }
    long dpi = 0;
    const std::errc error = ReadWhole(value, dpi);
    if (error == std::errc::invalid_argument) {
        return Refuse(variable, value, "a whole number: give dots per inch such as 144", 2);
    }
    const auto lowest = static_cast<long>(kLowestScale * kDesignDpi);
    const auto highest = static_cast<long>(kHighestScale * kDesignDpi);
    if (error != std::errc() || dpi < lowest || dpi > highest) {
        return Refuse(variable, value,
                      "a usable density: give one from " + std::to_string(lowest) + " to " +
                          std::to_string(highest),
                      1);
    }
    return std::nullopt;
}

// A refusal of the process's limits, whose line says what to raise.
[[gnu::cold]] StartRefusal LimitRefusal(std::string line) {
    return {std::move(line), 1};
}

std::optional<StartRefusal> MemoryProblem() {
    if (HasHeadroom(kStartMiB << 20)) {
        return std::nullopt;
    }
    return LimitRefusal("not enough memory to start: less than " + std::to_string(kStartMiB) +
                        " MiB is free under the process's memory limit");
}

// Descriptors open now, read from the process's own list.
long OpenDescriptors() {
    DIR* const folder = opendir("/proc/self/fd");
    if (folder == nullptr) {
        return 0;
    }
    long open = 0;
    while (const dirent* entry = readdir(folder)) {
        open += entry->d_name[0] != '.' ? 1 : 0;
    }
    closedir(folder);
    // Less the one through which the list was read.
    return open - 1;
}

// Limits at or above these leave Qt all it needs whatever the process inherited, and are not
// looked into further: the usual start pays for no probe.
constexpr rlim_t kRoomyDescriptors = 256;
constexpr rlim_t kRoomyProcesses = 4096;

// The soft limit on resource where one is set below bound; nothing where it is not.
std::optional<rlim_t> LimitBelow(int resource, rlim_t bound) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur >= bound) {
        return std::nullopt;
    }
    return limit.rlim_cur;
}

std::optional<StartRefusal> DescriptorProblem() {
    const std::optional<rlim_t> limit = LimitBelow(RLIMIT_NOFILE, kRoomyDescriptors);
    if (!limit) {
        return std::nullopt;
    }
    const long free = static_cast<long>(*limit) - OpenDescriptors();
    if (free >= kDescriptorsNeeded) {
        return std::nullopt;
    }
    return LimitRefusal("too few file descriptors: " + std::to_string(std::max(free, 0L)) +
                        " of the limit of " + std::to_string(*limit) + " are free, and at least " +
                        std::to_string(kDescriptorsNeeded) + " are needed: raise it (ulimit -n)");
}

std::optional<StartRefusal> StackProblem() {
    const std::optional<rlim_t> limit = LimitBelow(RLIMIT_STACK, kStackNeeded);
    if (!limit) {
        return std::nullopt;
    }
    return LimitRefusal("the stack is limited to " + std::to_string(*limit >> 10) +
                        " KiB, and at least " + std::to_string(kStackNeeded >> 10) +
                        " KiB are needed: raise it (ulimit -s)");
}

// Starts the threads Qt will need, all at once, and ends them again: a limit that refuses them
// does so here, where it can be reported. Cold: only a low limit on processes needs the probe.
[[gnu::cold]] std::optional<StartRefusal> ThreadsRefused() {
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::vector<std::thread> threads;
    std::string refused;
    try {
        for (int i = 0; i < kThreadsNeeded; ++i) {
            threads.emplace_back([released] { released.wait(); });
        }
    } catch (const std::system_error& error) {
        refused = error.code().message();
    }
    release.set_value();
    for (std::thread& thread : threads) {
        thread.join();
    }
    if (refused.empty()) {
        return std::nullopt;
    }
    return LimitRefusal("cannot start a thread (" + refused +
                        "): the limit on processes may be too low; raise it (ulimit -u)");
}

// Under a low limit on processes (ulimit -u), tries the threads Qt will need.
std::optional<StartRefusal> ThreadProblem() {
    if (!LimitBelow(RLIMIT_NPROC, kRoomyProcesses)) {
        return std::nullopt;
    }
    return ThreadsRefused();
}

} // namespace

std::optional<StartRefusal> CheckStart() {
    for (auto* const check : {ScaleFactorProblem, FontDpiProblem, MemoryProblem, DescriptorProblem,
                              StackProblem, ThreadProblem}) {
        if (std::optional<StartRefusal> refusal = check(); refusal) {
            return refusal;
        }
    }
    return std::nullopt;
}
