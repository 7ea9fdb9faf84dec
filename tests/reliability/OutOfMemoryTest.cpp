// The real program on its own X server runs out of memory for real: an address-space limit a
// few MiB above what it needs, then left clicks through XTest until an allocation fails. Every
// failed click shows the out-of-memory box once, the program lives, its window can still grow
// to the whole screen, every figure placed before is drawn again, and once the limit is lifted
// the next click draws. Started under a limit, it either comes up and works or says it cannot.
// A cleared drawing that undo could bring back is given up before any new figure is refused,
// and undo and redo work at the limit.
#include "ClickBurst.h"
#include "FigureChecks.h"
#include "ForkdrawSession.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using std::chrono::milliseconds;

// Clicks sent at one place before the test waits for the program to handle them: few enough that
// the events queued in the program stay far below the memory it keeps free for them.
constexpr int kClicksPerSpot = 200;
// Clicks after the first failure, each at a place of its own.
constexpr int kSingleClicks = 4;
constexpr std::size_t kMiB = std::size_t{1} << 20;

// What the program keeps free while it runs, so that its window can be maximised at any time:
// Qt's picture of a window the size of the screen and its own surface of that size, and room
// for the events in between, which the heap may have to grow by a whole MiB to hold. The margins
// are counted above it.
std::size_t KeptFree(const Rect& screen) {
    const auto picture = static_cast<std::size_t>(screen.width) *
                         static_cast<std::size_t>(screen.height) * sizeof(std::uint32_t);
    return 2 * picture + 2 * kMiB;
}

// The address space the process has mapped now, from /proc/PID/statm.
std::size_t AddressSpace(pid_t pid) {
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// The soft limit only: an unprivileged test can raise it again up to the hard one.
rlimit LimitAddressSpace(pid_t pid, rlim_t bytes) {
    rlimit old{};
    EXPECT_EQ(prlimit(pid, RLIMIT_AS, nullptr, &old), 0);
    const rlimit limited{bytes, old.rlim_max};
    EXPECT_EQ(prlimit(pid, RLIMIT_AS, &limited, nullptr), 0);
    return old;
}

// The margin above what the program needs and keeps free, and when the limit is set: while the
// program runs, or before it starts, as ulimit -v in the shell that starts it does.
struct LimitCase {
    int margin;
    bool atStart;
};

void PrintTo(const LimitCase& limit, std::ostream* out) {
    *out << limit.margin << " MiB" << (limit.atStart ? ", set at start" : "");
}

class OutOfMemoryTest : public testing::TestWithParam<LimitCase> {
protected:
    void SetUp() override {
        // No window manager: it would read a property that the program sets on every click,
        // and fall behind the hundreds of thousands of clicks sent here, with the box's map
        // request queued behind them.
        session_ = std::make_unique<ForkdrawSession>(WindowManager::Absent);
        if (GetParam().atStart) {
            // A limit for a start is the size of a start seen without one, plus the margins. The
            // soft limit only, so that the test can lift it again.
            const std::size_t limit = AddressSpace(session_->Program().Pid()) +
                                      KeptFree(session_->X().Screen()) +
                                      static_cast<std::size_t>(GetParam().margin) * kMiB;
            session_.reset();
            session_ = std::make_unique<ForkdrawSession>(
                WindowManager::Absent, std::vector<std::pair<std::string, std::string>>{},
                std::vector<std::string>{"prlimit",
                                         "--as=" + std::to_string(limit) + ":unlimited"});
        }
        // Places on a grid right of the controls, far enough apart that circles do not meet; the
        // bursts go to all rows but the last, whose places each take one click of their own.
        const Rect area = session_->DrawingArea();
        for (int y = area.y + 12; y + 8 < area.Bottom(); y += 14) {
            for (int x = area.x + 12; x + 8 < area.Right(); x += 14) {
                (y + 14 + 8 < area.Bottom() ? spots_ : fresh_).push_back({x, y});
            }
        }
    }

    void TearDown() override {
        if (session_) {
            session_->ReportIfTestFailed();
        }
        session_.reset();
    }

    // The places for bursts in turn, starting again at the first once all have been used.
    [[nodiscard]] Point NextSpot() { return spots_[next_++ % spots_.size()]; }
    // A place not clicked before.
    [[nodiscard]] Point FreshSpot() { return fresh_.at(nextFresh_++); }

    [[nodiscard]] bool CircleShows(Point at) const {
        return CircleShowsAt(session_->X(), session_->Client(), at);
    }

    // The boxes the program shows now, besides its main window.
    [[nodiscard]] std::size_t Boxes() const { return session_->OtherWindows().size(); }

    // Waits until the box or the circle at shows; returns whether it was the box.
    [[nodiscard]] std::optional<bool> BoxOrCircle(Point at) {
        std::optional<bool> box;
        PollUntil(patience, [&] {
            if (Boxes() > 0) {
                box = true;
            } else if (CircleShows(at)) {
                box = false;
            }
            return box.has_value() || !session_->Program().Running();
        });
        return box;
    }

    // Closes the box with Enter; true when it went and no second one followed.
    bool Dismiss() {
        if (!session_->WaitForBox().has_value()) {
            ADD_FAILURE() << "the box never took the keyboard";
            return false;
        }
        const std::optional<std::string> text = session_->BoxText();
        EXPECT_EQ(text, "forkdraw\nOut of memory: the last action was not completed.\n");
        session_->X().Stroke("Return");
        const bool gone = PollUntil(patience, [&] { return Boxes() == 0; });
        // A second box for the same click would come up straight after the first.
        const bool stays = !PollUntil(milliseconds(300), [&] { return Boxes() != 0; });
        return gone && stays;
    }

    std::unique_ptr<ForkdrawSession> session_;
    std::vector<Point> spots_;
    std::vector<Point> fresh_;
    std::size_t next_ = 0;
    std::size_t nextFresh_ = 0;
};

TEST_P(OutOfMemoryTest, EveryFailedClickShowsTheBoxAndNoFigureIsLost) {
    const auto [margin, atStart] = GetParam();
    ForkdrawSession& session = *session_;
    ChildProcess& program = session.Program();
    const Rect client = session.Client();
    ClickBurst burst(session.X().DisplayName());

    const std::size_t size = AddressSpace(program.Pid());
    const rlimit old =
        atStart ? rlimit{RLIM_INFINITY, RLIM_INFINITY}
                : LimitAddressSpace(program.Pid(), size + KeptFree(session.X().Screen()) +
                                                       static_cast<std::size_t>(margin) * kMiB);

    // Clicks in bursts, each at the next place, until the box comes up.
    std::vector<Point> placed;
    long long clicks = 0;
    bool failed = false;
    while (!failed) {
        const Point at = NextSpot();
        burst.Clicks(at + Point{client.x, client.y}, kClicksPerSpot);
        clicks += kClicksPerSpot;
        ASSERT_TRUE(burst.Ping(session.Main(), patience) || !program.Running())
            << "forkdraw did not answer a ping after " << clicks << " clicks";
        const std::optional<bool> box = BoxOrCircle(at);
        ASSERT_TRUE(program.Running()) << "forkdraw ended after about " << clicks << " clicks with "
                                       << program.WaitForExit(milliseconds(0)).value_or(-1);
        ASSERT_TRUE(box.has_value())
            << "neither a circle nor the box after " << clicks << " clicks";
        failed = *box;
        if (!failed) {
            placed.push_back(at);
        }
    }
    EXPECT_EQ(Boxes(), 1U);
    EXPECT_TRUE(Dismiss()) << "the box stayed, or came again for the same click";

    // One click at a time now: each draws its circle or shows the box once, and never both.
    int failedClicks = 1;
    for (int i = 0; i < kSingleClicks; ++i) {
        const Point at = FreshSpot();
        session.Click(at);
        const std::optional<bool> box = BoxOrCircle(at);
        ASSERT_TRUE(program.Running()) << "forkdraw ended after a click at the limit";
        ASSERT_TRUE(box.has_value()) << "neither a circle nor the box for the click at " << at;
        if (*box) {
            ++failedClicks;
            EXPECT_TRUE(Dismiss()) << "the box stayed, or came again for the same click";
        } else {
            placed.push_back(at);
        }
    }
    std::cout << "[ MEASURE  ] margin " << margin << " MiB" << (atStart ? ", set at start" : "")
              << ": the box after about " << clicks << " clicks; then " << failedClicks - 1
              << " of " << kSingleClicks << " single clicks failed, each with one box\n";
    RecordProperty("clicks_before_the_box", std::to_string(clicks));

    // Still at the limit, the window grows to the whole screen: Qt needs a new picture of it,
    // the form a new surface, and every figure is drawn again from the list.
    const XWindow main = session.Main();
    const Rect screen = session.X().Screen();
    session.X().MoveResize(main, {client.x, client.y, screen.width, screen.height});
    ASSERT_TRUE(PollUntil(patience, [&] {
        return session.X().ClientArea(main).width == screen.width || !program.Running();
    }));
    ASSERT_TRUE(program.Running()) << "forkdraw ended when its window grew at the limit";
    const Picture picture = session.Settled();
    for (const Point& at : placed) {
        EXPECT_TRUE(HasCircle(picture, Circle{at})) << "a figure placed before the failure is lost";
    }
    EXPECT_EQ(Boxes(), 0U) << "growing the window at the limit failed";

    ASSERT_EQ(prlimit(program.Pid(), RLIMIT_AS, &old, nullptr), 0);
    const Point after = FreshSpot();
    session.Click(after);
    EXPECT_EQ(BoxOrCircle(after), false) << "the click after the limit was lifted did not draw";
    EXPECT_TRUE(program.Running());
}

INSTANTIATE_TEST_SUITE_P(, OutOfMemoryTest,
                         testing::Values(LimitCase{1, false}, LimitCase{2, false},
                                         LimitCase{4, false}, LimitCase{16, false},
                                         LimitCase{1, true}, LimitCase{4, true}),
                         [](const testing::TestParamInfo<LimitCase>& p) {
                             return std::to_string(p.param.margin) + "MiB" +
                                    (p.param.atStart ? "SetAtStart" : "");
                         });

// Clicks at one place, then a ping; false when the program did not answer.
bool ClicksAnswered(ForkdrawSession& session, ClickBurst& burst, Point at, int count) {
    const Rect client = session.Client();
    burst.Clicks(at + Point{client.x, client.y}, count);
    return burst.Ping(session.Main(), patience) || !session.Program().Running();
}

// A drawing of tens of thousands of circles cleared, a few placed since, then a limit just above
// what the program keeps free. Undo and redo of the few work at the limit; the clicks that follow
// place more figures than the limit alone has room for, since the cleared drawing, which only
// undo could reach, is given back first; when the box comes, every figure shown is still there.
TEST(OutOfMemoryUndoTest, TheClearedDrawingGoesFirstAndNothingShownIsLost) {
    constexpr int kCleared = 100000;
    constexpr int kMarginMiB = 1;
    ForkdrawSession session(WindowManager::Absent);
    ChildProcess& program = session.Program();
    ClickBurst burst(session.X().DisplayName());
    const Rect area = session.DrawingArea();
    std::vector<Point> spots;
    for (int y = area.y + 12; y + 8 < area.Bottom(); y += 14) {
        for (int x = area.x + 12; x + 8 < area.Right(); x += 14) {
            spots.push_back({x, y});
        }
    }
    const auto circleShows = [&](Point at) {
        return CircleShowsAt(session.X(), session.Client(), at);
    };
    const auto boxes = [&] { return session.OtherWindows().size(); };

    for (int placed = 0; placed < kCleared; placed += kClicksPerSpot) {
        const Point at = spots[static_cast<std::size_t>(placed / kClicksPerSpot) % spots.size()];
        ASSERT_TRUE(ClicksAnswered(session, burst, at, kClicksPerSpot));
    }
    session.Click(Centre(layout::button));
    session.WaitFor("the cleared drawing", [&](const Picture& p) {
        return !p.FirstOther(area, session.Background()).has_value();
    });
    const std::vector<Point> few{spots[0], spots[1], spots[2]};
    for (const Point& at : few) {
        session.Click(at);
    }
    ASSERT_TRUE(PollUntil(patience, [&] { return circleShows(few.back()); }));

    const rlimit old =
        LimitAddressSpace(program.Pid(), AddressSpace(program.Pid()) +
                                             KeptFree(session.X().Screen()) + kMarginMiB * kMiB);
    session.X().Stroke("z", {"Control_L"});
    EXPECT_TRUE(PollUntil(patience, [&] { return !circleShows(few.back()); }))
        << "Ctrl+Z at the limit left the last circle";
    session.X().Stroke("y", {"Control_L"});
    EXPECT_TRUE(PollUntil(patience, [&] { return circleShows(few.back()); }))
        << "Ctrl+Y at the limit did not bring the circle back";
    EXPECT_EQ(boxes(), 0U) << "undo or redo at the limit was refused";

    std::vector<Point> placed = few;
    int clicks = 0;
    for (std::size_t next = 3; boxes() == 0; ++next) {
        ASSERT_LT(next, spots.size() * 100) << "no box after " << clicks << " clicks";
        const Point at = spots[next % spots.size()];
        ASSERT_TRUE(ClicksAnswered(session, burst, at, kClicksPerSpot));
        ASSERT_TRUE(program.Running()) << "forkdraw ended after " << clicks << " clicks";
        ASSERT_TRUE(PollUntil(patience, [&] { return boxes() > 0 || circleShows(at); }))
            << "neither a circle nor the box after " << clicks << " clicks";
        clicks += kClicksPerSpot;
        // The burst the box came in may have placed nothing.
        if (circleShows(at)) {
            placed.push_back(at);
        }
    }
    std::cout << "[ MEASURE  ] " << clicks
              << " clicks at the limit before the box, after a clear of " << kCleared << "\n";
    // The limit alone has room for some 50 000 circles here; the cleared ones give their room.
    EXPECT_GT(clicks, kCleared) << "the cleared drawing was kept while new figures were refused";
    ASSERT_TRUE(session.WaitForBox().has_value());
    EXPECT_EQ(session.BoxText(), "forkdraw\nOut of memory: the last action was not completed.\n");
    session.X().Stroke("Return");
    ASSERT_TRUE(PollUntil(patience, [&] { return boxes() == 0; }));

    ASSERT_EQ(prlimit(program.Pid(), RLIMIT_AS, &old, nullptr), 0);
    const Picture picture = session.Settled();
    for (const Point& at : placed) {
        EXPECT_TRUE(HasCircle(picture, Circle{at})) << "a figure shown at the limit is lost";
    }
    EXPECT_TRUE(program.Running());
}

// A limit set before the program starts, from one the dynamic loader cannot meet to one with
// room to spare. At every rung the program either ends with a message and a status of failure
// (its own, or the loader's), or comes up and answers a click with a circle or the box; it never
// dies of a signal inside the toolkit.
TEST(OutOfMemoryAtStartTest, EveryLimitGivesAWorkingWindowOrAMessage) {
    const std::filesystem::path dir = MakeTemporaryDirectory();
    XSession x(WindowManager::Absent, dir);
    const Environment environment = ProgramEnvironment(x);
    std::string refused;
    std::string ran;
    // Steps small enough to land inside any narrow band where a start fails within the toolkit.
    for (std::size_t mebibytes = 48; mebibytes <= 256; mebibytes += 4) {
        SCOPED_TRACE("a limit of " + std::to_string(mebibytes) + " MiB");
        const std::filesystem::path log = dir / ("forkdraw-" + std::to_string(mebibytes) + ".log");
        ChildProcess program(std::vector<std::string>{"prlimit",
                                                      "--as=" + std::to_string(mebibytes * kMiB),
                                                      FORKDRAW_EXE},
                             environment, log);
        std::vector<XWindow> windows;
        PollUntil(patience, [&] {
            windows = x.WindowsOf(program.Pid());
            return !windows.empty() || !program.Running();
        });
        if (!program.Running()) {
            const std::optional<int> status = program.WaitForExit(milliseconds(0));
            std::ifstream in(log);
            std::ostringstream read;
            read << in.rdbuf();
            const std::string said = read.str();
            EXPECT_TRUE(status == 1 || status == 127) << "ended with " << status.value_or(-1);
            EXPECT_TRUE(said.find("forkdraw: ") != std::string::npos ||
                        said.find("error while loading shared libraries") != std::string::npos)
                << "said: " << said;
            refused += " " + std::to_string(mebibytes);
            continue;
        }
        ASSERT_FALSE(windows.empty()) << "no window came up";
        // Clicked the moment the window is mapped, as a user may: on a busy machine the press
        // comes before the first paint, and before the box that the start builds after it.
        const Rect client = x.ClientArea(windows.front());
        const Point at{layout::drawingLeft + 100, 100};
        x.MovePointer(at + Point{client.x, client.y});
        x.Click(MouseButton::Left);
        const bool answered = PollUntil(patience, [&] {
            return !program.Running() || x.WindowsOf(program.Pid()).size() > 1 ||
                   CircleShowsAt(x, client, at);
        });
        EXPECT_TRUE(program.Running())
            << "ended with " << program.WaitForExit(milliseconds(0)).value_or(-1);
        EXPECT_TRUE(answered) << "neither a circle nor the box for a click; said: "
                              << ReadTextFile(log);
        ran += " " + std::to_string(mebibytes);
    }
    std::cout << "[ MEASURE  ] limits in MiB set at start: refused at" << refused << "; ran at"
              << ran << "\n";
    // The ladder spans both sides of what the program needs.
    EXPECT_FALSE(refused.empty());
    EXPECT_FALSE(ran.empty());
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

} // namespace
