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

// The variable's value where it is set, empty where it is not.
std::string Setting(const char* variable) {
    const char* const set = std::getenv(variable);
    return set != nullptr ? set : "";
}

// Reads all of text as a number: std::errc::invalid_argument where it holds anything else, even
// after a number out of range; std::errc::result_out_of_range for a number too large.
template <class Number> std::errc ReadWhole(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return end != text.data() + text.size() ? std::errc::invalid_argument : error;
}

// The refusals are built out of line, apart from the checks that run at every start: only a
// start that fails needs their words.

// The refusal of a setting, naming it with its value and what to give instead.
[[gnu::cold, gnu::noinline]] StartRefusal Refuse(std::string_view variable, std::string_view value,
                                                 std::string_view problem, int status) {
    return {Quoted(variable, value) + " is not " + std::string(problem) + ", or unset it", status};
}

// The refusal of a number outside the range the windows can be drawn at.
[[gnu::cold, gnu::noinline]] StartRefusal RefuseOutside(std::string_view variable,
                                                        std::string_view value,
                                                        std::string_view quantity, double lowest,
                                                        double highest) {
    return Refuse(variable, value,
                  "a usable " + std::string(quantity) + ": give one from " + Number(lowest) +
                      " to " + Number(highest),
                  1);
}

[[gnu::cold, gnu::noinline]] StartRefusal NoRoomToStart() {
    return {"not enough memory to start: less than " + std::to_string(kStartMiB) +
                " MiB is free under the process's memory limit",
            1};
}

[[gnu::cold, gnu::noinline]] StartRefusal TooFewDescriptors(long free, rlim_t limit) {
    return {"too few file descriptors: " + std::to_string(std::max(free, 0L)) +
                " of the limit of " + std::to_string(limit) + " are free, and at least " +
                std::to_string(kDescriptorsNeeded) + " are needed: raise it (ulimit -n)",
            1};
}

[[gnu::cold, gnu::noinline]] StartRefusal StackTooSmall(rlim_t limit) {
    return {"the stack is limited to " + std::to_string(limit >> 10) + " KiB, and at least " +
                std::to_string(kStackNeeded >> 10) + " KiB are needed: raise it (ulimit -s)",
            1};
}

[[gnu::cold, gnu::noinline]] StartRefusal NoThread(const std::string& reason) {
    return {"cannot start a thread (" + reason +
                "): the limit on processes may be too low; raise it (ulimit -u)",
            1};
}

// QT_SCALE_FACTOR scales every window; Qt takes 0, a negative number or infinity without a word
// and then never shows one. Read out of line, as the usual start does not set it.
[[gnu::cold, gnu::noinline]] std::optional<StartRefusal>
ScaleFactorSetProblem(std::string_view value) {
    constexpr std::string_view variable = "QT_SCALE_FACTOR";
    double scale = 0;
    if (ReadWhole(value, scale) != std::errc() || std::isnan(scale)) {
        return Refuse(variable, value, "a number: give a scale such as 1.5", 2);
    }
    if (!(scale >= kLowestScale && scale <= kHighestScale)) {
        return RefuseOutside(variable, value, "scale", kLowestScale, kHighestScale);
    }
    return std::nullopt;
}

// QT_FONT_DPI stands in for the screen's density, and so scales the windows as well as the
// text: 192 is a scale of 2. Read out of line, as the usual start does not set it.
[[gnu::cold, gnu::noinline]] std::optional<StartRefusal> FontDpiSetProblem(std::string_view value) {
    constexpr std::string_view variable = "QT_FONT_DPI";
    long dpi = 0;
    const std::errc error = ReadWhole(value, dpi);
    if (error == std::errc::invalid_argument) {
        return Refuse(variable, value, "a whole number: give dots per inch such as 144", 2);
    }
    const auto lowest = static_cast<long>(kLowestScale * kDesignDpi);
    const auto highest = static_cast<long>(kHighestScale * kDesignDpi);
    if (error != std::errc() || dpi < lowest || dpi > highest) {
        return RefuseOutside(variable, value, "density", static_cast<double>(lowest),
                             static_cast<double>(highest));
    }
    return std::nullopt;
}

std::optional<StartRefusal> ScaleFactorProblem(const StartMeasures& measured) {
    const std::string_view value = Trimmed(measured.scaleFactor);
    return value.empty() ? std::nullopt : ScaleFactorSetProblem(value);
}

std::optional<StartRefusal> FontDpiProblem(const StartMeasures& measured) {
    const std::string_view value = Trimmed(measured.fontDpi);
    return value.empty() ? std::nullopt : FontDpiSetProblem(value);
}

std::optional<StartRefusal> MemoryProblem(const StartMeasures& measured) {
    if (measured.roomToStart) {
        return std::nullopt;
    }
    return NoRoomToStart();
}

// Descriptors open now, read from the process's own list: asked only under a low limit.
[[gnu::cold, gnu::noinline]] long OpenDescriptors() {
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

std::optional<StartRefusal> DescriptorProblem(const StartMeasures& measured) {
    const std::optional<rlim_t> limit = measured.descriptorLimit;
    if (!limit) {
        return std::nullopt;
    }
    const long free = static_cast<long>(*limit) - measured.openDescriptors;
    if (free >= kDescriptorsNeeded) {
        return std::nullopt;
    }
    return TooFewDescriptors(free, *limit);
}

std::optional<StartRefusal> StackProblem(const StartMeasures& measured) {
    const std::optional<rlim_t> limit = measured.stackLimit;
    if (!limit) {
        return std::nullopt;
    }
    return StackTooSmall(*limit);
}

// Starts the threads Qt will need, all at once, and ends them again: a limit that refuses them
// does so here, where it can be reported. The reason it gives, if it refuses. Only a low limit
// on processes asks for it.
[[gnu::cold, gnu::noinline]] std::optional<std::string> StartedThreadsRefusal() {
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::vector<std::thread> threads;
    std::optional<std::string> refused;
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
    return refused;
}

// Under a low limit on processes (ulimit -u), whether the threads Qt needs can be started.
std::optional<std::string> ThreadRefusal() {
    if (!LimitBelow(RLIMIT_NPROC, kRoomyProcesses)) {
        return std::nullopt;
    }
    return StartedThreadsRefusal();
}

std::optional<StartRefusal> ThreadProblem(const StartMeasures& measured) {
    if (!measured.threadRefusal) {
        return std::nullopt;
    }
    return NoThread(*measured.threadRefusal);
}

} // namespace

std::optional<StartRefusal> CheckStart(const StartMeasures& measured) {
    for (auto* const check : {ScaleFactorProblem, FontDpiProblem, MemoryProblem, DescriptorProblem,
                              StackProblem, ThreadProblem}) {
        if (std::optional<StartRefusal> refusal = check(measured); refusal) {
            return refusal;
        }
    }
    return std::nullopt;
}

std::optional<StartRefusal> CheckStart() {
    StartMeasures measured;
    measured.scaleFactor = Setting("QT_SCALE_FACTOR");
    measured.fontDpi = Setting("QT_FONT_DPI");
    measured.roomToStart = HasHeadroom(kStartMiB << 20);
    measured.descriptorLimit = LimitBelow(RLIMIT_NOFILE, kRoomyDescriptors);
    measured.openDescriptors = measured.descriptorLimit ? OpenDescriptors() : 0;
    measured.stackLimit = LimitBelow(RLIMIT_STACK, kStackNeeded);
    // Threads are started only once everything else has passed, as the last check.
    if (std::optional<StartRefusal> refusal = CheckStart(measured); refusal) {
        return refusal;
    }
    measured.threadRefusal = ThreadRefusal();
    return CheckStart(measured);
}
