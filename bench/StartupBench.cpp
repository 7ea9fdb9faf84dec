// Start-up to the first painted frame: forkdraw against plain Qt programs, each start a child
// process of its own so that every start is a cold start of the toolkit. The programs take
// turns round by round, in a fresh random order each round, and every ratio is taken within a
// round, so that a change in the machine's load falls on both sides of it.
#include "Benchmarks.h"
#include "DesktopSession.h"
#include "PrintedNumbers.h"
#include "Quartiles.h"
#include "Summary.h"
#include "Xvfb.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <thread>

namespace {

constexpr int kRounds = 40;
// Rounds run first and not counted: the first starts after a build or on a fresh X server find
// colder caches than every later one.
constexpr int kWarmUpRounds = 1;
// After each start the next waits this long, so that what the system (or the X server) does
// to clean up after the last client does not fall on the next one.
constexpr auto kGap = std::chrono::milliseconds(50);

enum class Side { forkdraw, label, plain, empty };
constexpr std::array kSides{Side::forkdraw, Side::label, Side::plain, Side::empty};

struct Programs {
    std::filesystem::path forkdraw;
    std::filesystem::path bareQt;
};

struct Reading {
    double nanoseconds = 0;
    double residentBytes = 0;
};

std::optional<Reading> Start(const Programs& programs, Side side,
                             const EnvironmentChanges& environment) {
    static const std::array<std::vector<std::string>, 4> arguments{
        std::vector<std::string>{}, {"--label"}, {"--plain"}, {"--empty"}};
    const auto& program = side == Side::forkdraw ? programs.forkdraw : programs.bareQt;
    const auto printed =
        NumbersPrintedBy(program, arguments.at(static_cast<std::size_t>(side)), environment);
    if (!printed || printed->size() != 2) {
        return std::nullopt;
    }
    return Reading{printed->at(0), printed->at(1)};
}

void PairedStarts(benchmark::State& state, const Programs& programs,
                  const EnvironmentChanges& environment) {
    std::array<std::vector<Reading>, kSides.size()> readings;
    std::mt19937 random(20240613U);
    std::array order = kSides;
    for (int round = -kWarmUpRounds; round < kRounds; ++round) {
        std::ranges::shuffle(order, random);
        for (const Side side : order) {
            const auto reading = Start(programs, side, environment);
            if (!reading) {
                state.SkipWithError("a start-up child did not report");
                return;
            }
            if (round >= 0) {
                readings.at(static_cast<std::size_t>(side)).push_back(*reading);
            }
            std::this_thread::sleep_for(kGap);
        }
    }
    const auto& ours = readings.at(static_cast<std::size_t>(Side::forkdraw));
    const auto per = [&](Side side, auto&& value) {
        const auto& theirs = readings.at(static_cast<std::size_t>(side));
        std::vector<double> values;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            values.push_back(value(ours[i], theirs[i]));
        }
        return values;
    };
    const auto time = [](const Reading& a, const Reading& b) {
        return a.nanoseconds / b.nanoseconds;
    };
    const auto memory = [](const Reading& a, const Reading& b) {
        return a.residentBytes / b.residentBytes;
    };
    Quartiles(state, names::startupToLabel, per(Side::label, time));
    Quartiles(state, names::startupToPlain, per(Side::plain, time));
    Quartiles(state, names::startupRssToLabel, per(Side::label, memory));
    Quartiles(state, names::startupToEmpty, per(Side::empty, time));
    constexpr std::array<const char*, kSides.size()> msNames{"forkdraw_ms", "label_ms", "plain_ms",
                                                             "empty_ms"};
    for (const Side side : kSides) {
        std::vector<double> ms;
        for (const Reading& reading : readings.at(static_cast<std::size_t>(side))) {
            ms.push_back(reading.nanoseconds / 1e6);
        }
        state.counters[msNames.at(static_cast<std::size_t>(side))] = Median(ms);
    }
    std::vector<double> ourMs;
    for (const Reading& reading : ours) {
        ourMs.push_back(reading.nanoseconds / 1e9);
    }
    state.SetIterationTime(Median(ourMs));
}

// Every child sees the same environment: one desktop session of its own, with its bus, as a
// user's desktop starts each of them.
EnvironmentChanges CommonEnvironment(const DesktopSession& desktop, const std::string& platform,
                                     const std::string& display) {
    EnvironmentChanges changes = desktop.Changes();
    changes.insert(changes.end(),
                   {{"QT_QPA_PLATFORM", platform}, {"DISPLAY", display}, {"WAYLAND_DISPLAY", ""}});
    return changes;
}

// A folder for one benchmark's desktop session, removed with the object.
class ScratchFolder {
public:
    ScratchFolder() : path_(MakeTemporaryDirectory("forkdraw-bench")) {}
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ScratchFolder(ScratchFolder&&) = delete;
    ScratchFolder& operator=(ScratchFolder&&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The server the X lines start on; none when Xvfb is not installed or did not come up.
std::unique_ptr<Xvfb> StartXvfb() {
    XvfbOptions options;
    options.width = 1280;
    options.height = 1024;
    try {
        return std::make_unique<Xvfb>(options);
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

void Register(const char* name, const Programs& programs, bool onX) {
    benchmark::RegisterBenchmark(
        name,
        [programs, onX](benchmark::State& state) {
            for (auto _ : state) {
                const ScratchFolder folder;
                const DesktopSession desktop(folder.Path());
                if (!onX) {
                    PairedStarts(state, programs, CommonEnvironment(desktop, "offscreen", ""));
                    continue;
                }
                const std::unique_ptr<Xvfb> server = StartXvfb();
                if (!server) {
                    state.SkipWithError("Xvfb did not start");
                    break;
                }
                PairedStarts(state, programs, CommonEnvironment(desktop, "xcb", server->Display()));
            }
        })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(1);
}

} // namespace

void RegisterStartupBenchmarks(const std::filesystem::path& forkdraw,
                               const std::filesystem::path& bareQt) {
    const Programs programs{forkdraw, bareQt};
    Register(names::startupOffscreen, programs, false);
    Register(names::startupX11, programs, true);
}
