// Where the desktop session around forkdraw ends, is small or is scaled: the X server killed
// under the running program, screens smaller than the designed window, scale factors, window
// managers with panels, and Qt's -geometry.
#include "ForkdrawSession.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using std::chrono::milliseconds;

// A case's name, for the test's.
template <class Case> std::string NameOf(const testing::TestParamInfo<Case>& tested) {
    // GoogleTest takes only letters, digits and underscores here and wants each name once per
    // suite, hence OpenboxScale1_5 for a factor of 1.5.
    return tested.param.name;
}

// The session is started by each test and not in SetUp, because the manager and the options come
// from the test or its parameter. The class takes no parameter itself, so that plain TEST_F tests
// can use it beside the parameterised fixtures derived from it.
class SessionEdgeTest : public testing::Test {
protected:
    void Start(WindowManager manager, const StartOptions& options = {}) {
        if (!Installed(manager)) {
            GTEST_SKIP() << manager << " is not installed";
        }
        // A repeated Start replaces the session: the new one is built first, and the assignment
        // then destroys the old one, so both exist for a moment.
        session_ = std::make_unique<ForkdrawSession>(manager, options);
    }

    void TearDown() override {
        if (session_) {
            // The report needs the session still there, so it comes before the reset. After a
            // skipped Start there is none to report on.
            session_->ReportIfTestFailed();
        }
        session_.reset();
    }

    // Valid only once Start has made a session; the pointer is not checked here.
    ForkdrawSession& Session() { return *session_; }

private:
    std::unique_ptr<ForkdrawSession> session_;
};

// The state the window is in when the server goes away.
enum class Before { Focused, Minimised, BoxOpen };

// One way to lose the server: the manager the program runs under and the state its window is
// brought to first.
struct LossCase {
    const char* name;
    WindowManager manager;
    Before before;

    friend void PrintTo(const LossCase& c, std::ostream* out) { *out << c.name; }
};

class DisplayLossTest : public SessionEdgeTest, public testing::WithParamInterface<LossCase> {};

// Brings the window to the wanted state, ends the X server, then checks three things in turn: that
// the program exits in time, that its status is 1, and that its log grew by exactly one line of
// the expected form.
TEST_P(DisplayLossTest, TheProgramEndsWithOneLineAndStatusOne) {
    Start(GetParam().manager);
    XSession& x = Session().X();
    switch (GetParam().before) {
    case Before::Focused:
        Session().Click(Centre(layout::edit2));
        break;
    case Before::Minimised:
        x.Minimise(Session().Main());
        // Waits until the window has really left the screen, so that the server does not end
        // halfway through the minimising.
        ASSERT_TRUE(PollUntil(patience, [&] { return !x.Viewable(Session().Main()); }));
        break;
    case Before::BoxOpen:
        // Select all and BackSpace empty the edit, and a box is then expected. The server may end
        // only after the box has been seen, or this case would test the same state as Focused.
        Session().Click(Centre(layout::edit2));
        x.Stroke("a", {"Control_L"});
        x.Stroke("BackSpace");
        ASSERT_TRUE(Session().WaitForBox().has_value());
        break;
    }
    // Both values are taken while the server still runs. The line count lets the log already hold
    // other output: with 2 lines before, exactly 3 are expected after the loss.
    const std::string display = x.DisplayName();
    const std::size_t before = NonEmptyLines(ReadTextFile(Session().Program().Log())).size();
    x.EndServer();

    const std::optional<int> status = Session().Program().WaitForExit(patience);
    // Stops here when the wait ran out, since the next check reads the value out of status.
    ASSERT_TRUE(status.has_value()) << "forkdraw still runs after its X server ended";
    EXPECT_EQ(*status, 1) << "128 and more is a signal: "
                          << ReadTextFile(Session().Program().Log());
    const std::vector<std::string> lines = NonEmptyLines(ReadTextFile(Session().Program().Log()));
    // An assertion and not an expectation, because lines.back() below needs at least one line;
    // before + 1 guarantees it.
    ASSERT_EQ(lines.size(), before + 1) << ReadTextFile(Session().Program().Log());
    // regex_match has to cover the whole line, so extra text before or after fails. The reason in
    // the parentheses may be anything, but the display's name must be the one this session had.
    EXPECT_TRUE(std::regex_match(
        lines.back(),
        std::regex("forkdraw: lost the connection to X display '" + display + R"(' \(.*\))")))
        << lines.back();
}

// The empty first argument leaves the suite's name without a prefix. Minimised is listed only with
// a manager, as minimising a window under X is the window manager's work.
INSTANTIATE_TEST_SUITE_P(
    , DisplayLossTest,
    testing::Values(LossCase{"FocusedUnderOpenbox", WindowManager::Openbox, Before::Focused},
                    LossCase{"MinimisedUnderOpenbox", WindowManager::Openbox, Before::Minimised},
                    LossCase{"BoxOpenUnderOpenbox", WindowManager::Openbox, Before::BoxOpen},
                    LossCase{"FocusedWithoutManager", WindowManager::Absent, Before::Focused},
                    LossCase{"BoxOpenWithoutManager", WindowManager::Absent, Before::BoxOpen}),
    NameOf<LossCase>);

// The designed outer bounds, in logical pixels.
constexpr Rect kDesigned{300, 141, 696, 376};

// scale and ratio give the same factor twice, as text for Qt's environment variable and as a
// number for the expected sizes, so they have to be changed together.
struct ScreenCase {
    const char* name;
    WindowManager manager;
    Rect screen;
    const char* scale; // QT_SCALE_FACTOR, or nullptr for none
    double ratio;

    friend void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }
};

class ScreenFitTest : public SessionEdgeTest, public testing::WithParamInterface<ScreenCase> {};

// The whole frame on the work area; the designed size where it fits there, else the work area's
// in the dimension that does not; and the same window on a second start.
TEST_P(ScreenFitTest, TheWholeFrameIsOnTheWorkArea) {
    const ScreenCase& screen = GetParam();
    StartOptions options;
    options.screen = screen.screen;
    // Without a scale the variable is not added to the settings at all, rather than set to 1.
    if (screen.scale != nullptr) {
        options.settings.emplace_back("QT_SCALE_FACTOR", screen.scale);
    }
    Start(screen.manager, options);
    XSession& x = Session().X();
    // Measured against the work area and not the screen, as a manager's panel may take part of the
    // screen.
    const Rect area = x.WorkArea();
    const Rect outer = x.OuterBounds(Session().Main());
    EXPECT_TRUE(area.Contains(outer)) << "outer " << outer << " on the work area " << area;

    // Device pixels of the designed size; fractional frames may round a pixel either way.
    const auto designed = [&](int side) { return static_cast<int>(side * screen.ratio); };
    // Width and height are judged apart, since one may fit while the other does not. At scale 2
    // the designed width is 1392 device pixels, more than a 1280 wide screen, so the work area's
    // width is expected; the height of 752 is expected as it is wherever the work area has that
    // much room.
    for (const auto& [got, want, room] :
         {std::tuple{outer.width, designed(kDesigned.width), area.width},
          std::tuple{outer.height, designed(kDesigned.height), area.height}}) {
        EXPECT_NEAR(got, std::min(want, room), 2) << "outer " << outer << " on " << area;
    }
    // The controls and some of the drawing are in the client area at every size tried here.
    EXPECT_GT(Session().Client().width, designed(layout::drawingLeft));
    EXPECT_GT(Session().Client().height, designed(layout::button.Bottom()));
}

// The cases lie on both sides of the designed 696 by 376: 800x600 is wide enough, 640x480 is too
// narrow but not too low. At 1.5 the window needs 1044 by 564, which a 1280x1024 screen can hold,
// and at 2 it is too wide again.
INSTANTIATE_TEST_SUITE_P(
    , ScreenFitTest,
    testing::Values(
        ScreenCase{"Openbox800x600", WindowManager::Openbox, {0, 0, 800, 600}, nullptr, 1},
        ScreenCase{"Openbox640x480", WindowManager::Openbox, {0, 0, 640, 480}, nullptr, 1},
        ScreenCase{"OpenboxScale1_5", WindowManager::Openbox, {0, 0, 1280, 1024}, "1.5", 1.5},
        ScreenCase{"OpenboxScale2", WindowManager::Openbox, {0, 0, 1280, 1024}, "2", 2},
        ScreenCase{"Fluxbox800x600", WindowManager::Fluxbox, {0, 0, 800, 600}, nullptr, 1},
        ScreenCase{"FluxboxScale1_25", WindowManager::Fluxbox, {0, 0, 1280, 1024}, "1.25", 1.25},
        ScreenCase{"FluxboxScale1_5", WindowManager::Fluxbox, {0, 0, 1280, 1024}, "1.5", 1.5},
        ScreenCase{"FluxboxScale2", WindowManager::Fluxbox, {0, 0, 1280, 1024}, "2", 2},
        ScreenCase{"NoManager640x480", WindowManager::Absent, {0, 0, 640, 480}, nullptr, 1}),
    NameOf<ScreenCase>);

// client and offset repeat the numbers in geometry, so a changed string needs them changed too. Of
// client only the width and height are compared; the place is checked through offset, on the
// frame.
struct GeometryCase {
    const char* name;
    WindowManager manager;
    const char* geometry;
    Rect client;  // the client area it asks for
    Point offset; // the frame's distance from the screen's edges that the signs name
    bool fromBottomRight;

    friend void PrintTo(const GeometryCase& c, std::ostream* out) { *out << c.name; }
};

class GeometryOptionTest : public SessionEdgeTest,
                           public testing::WithParamInterface<GeometryCase> {};

// -geometry gives the client's size and the frame's place, and every start opens alike.
TEST_P(GeometryOptionTest, TheWindowOpensWhereItSaysEveryTime) {
    const GeometryCase& geometry = GetParam();
    StartOptions options;
    options.arguments = {"-geometry", geometry.geometry};
    std::optional<Rect> first;
    // The first start sets the reference and the other two must match its client area, place
    // included. A window that moved by the frame's size at each start would be caught here.
    for (int start = 0; start < 3; ++start) {
        Start(geometry.manager, options);
        // A skip inside Start returns from Start alone, so the test has to leave by itself before
        // it uses a session that was never made.
        if (IsSkipped()) {
            return;
        }
        XSession& x = Session().X();
        const Rect outer = x.OuterBounds(Session().Main());
        EXPECT_EQ(Session().Client().width, geometry.client.width);
        EXPECT_EQ(Session().Client().height, geometry.client.height);
        const Rect screen = x.Screen();
        // Minus signs in a geometry count from the right and bottom edges, to the frame's own
        // right and bottom. For 500x300-10-20 the frame has to end 10 pixels before the screen's
        // right edge and 20 above its bottom.
        const Point offset = geometry.fromBottomRight ? Point{screen.Right() - outer.Right(),
                                                              screen.Bottom() - outer.Bottom()}
                                                      : Point{outer.x, outer.y};
        EXPECT_EQ(offset, geometry.offset) << "outer " << outer;
        if (first) {
            EXPECT_EQ(Session().Client(), *first) << "start " << start;
        } else {
            first = Session().Client();
        }
    }
}

// Asked larger than the screen, the window is made as large as the work area instead.
TEST_F(SessionEdgeTest, AGeometryLargerThanTheScreenIsMadeToFit) {
    // The size asked for exceeds the 1024x768 screen in both dimensions, so neither can pass by
    // fitting already.
    StartOptions options;
    options.arguments = {"-geometry", "5000x4000+0+0"};
    options.screen = {0, 0, 1024, 768};
    Start(WindowManager::Openbox, options);
    XSession& x = Session().X();
    const Rect outer = x.OuterBounds(Session().Main());
    // Compared exactly, without the two pixels ScreenFitTest allows, as this test sets no scale
    // factor. It is the outer size that fills the work area, so any frame is counted in it.
    EXPECT_EQ(outer.width, x.WorkArea().width) << "outer " << outer;
    EXPECT_EQ(outer.height, x.WorkArea().height) << "outer " << outer;
}

// fromBottomRight has to agree with the signs in the string: true for the one case with minus
// signs, false for the two with plus signs. The pair with +20+30 expects the same place with and
// without a manager.
INSTANTIATE_TEST_SUITE_P(, GeometryOptionTest,
                         testing::Values(GeometryCase{"SizeAndPlaceUnderOpenbox",
                                                      WindowManager::Openbox,
                                                      "600x400+20+30",
                                                      {0, 0, 600, 400},
                                                      {20, 30},
                                                      false},
                                         GeometryCase{"SizeAndPlaceWithoutManager",
                                                      WindowManager::Absent,
                                                      "600x400+20+30",
                                                      {0, 0, 600, 400},
                                                      {20, 30},
                                                      false},
                                         GeometryCase{"FromTheCornerUnderFluxbox",
                                                      WindowManager::Fluxbox,
                                                      "500x300-10-20",
                                                      {0, 0, 500, 300},
                                                      {10, 20},
                                                      true}),
                         NameOf<GeometryCase>);

} // namespace
