// The built forkdraw in its own process on a real X server: real input, judged from the screen.
#include "FigureChecks.h"
#include "ForkdrawSession.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

constexpr std::array windowManagers{WindowManager::Openbox, WindowManager::Absent};

std::string NameOf(WindowManager manager) {
    std::ostringstream name;
    name << manager;
    return name.str();
}

// Points of the drawing area that every window manager's client area holds, far enough
// apart that their figures do not meet.
constexpr Point first{250, 100};
constexpr Point second{420, 190};
// A circle placed last: once it shows, every earlier press has been handled.
constexpr Circle sentinel{{620, 300}};
// Close enough to first for the presses there to make a double and a triple click.
constexpr Point near{first.x + 3, first.y};
constexpr Point nearer{first.x + 6, first.y};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

Rect Inset(const Rect& r, int by) {
    return Rect::FromCorners(r.x + by, r.y + by, r.Right() - by, r.Bottom() - by);
}

// The control whose frame shows the style's focus colour.
std::string_view FocusedControl(const Picture& picture) {
    struct Control {
        std::string_view name;
        Rect box;
    };
    constexpr std::array controls{Control{"Edit1", layout::edit1}, Control{"Edit2", layout::edit2},
                                  Control{"BitBtn1", layout::button}};
    std::string_view focused = "none";
    int focusedCount = 0;
    for (const Control& control : controls) {
        if (picture.Count(control.box, IsHighlight) >= 20) {
            focused = control.name;
            ++focusedCount;
        }
    }
    return focusedCount > 1 ? "several" : focused;
}

class WindowTest : public testing::Test {
protected:
    void Start(WindowManager manager) { session_ = std::make_unique<ForkdrawSession>(manager); }

    void TearDown() override {
        if (session_) {
            session_->ReportIfTestFailed();
        }
        session_.reset();
    }

    ForkdrawSession& Session() { return *session_; }

    Picture WaitForCircle(const Circle& circle) {
        std::ostringstream what;
        what << "a circle at " << circle.centre;
        return Session().WaitFor(
            what.str(), [&](const Picture& p) { return static_cast<bool>(HasCircle(p, circle)); });
    }

    Picture WaitForFork(const Fork& fork) {
        std::ostringstream what;
        what << "a fork at " << fork.anchor;
        const Pixel background = Session().Background();
        return Session().WaitFor(what.str(), [&](const Picture& p) {
            return static_cast<bool>(HasFork(p, fork, background));
        });
    }

    Picture WaitForFocus(std::string_view control) {
        return Session().WaitFor("the focus on " + std::string(control),
                                 [&](const Picture& p) { return FocusedControl(p) == control; });
    }

    // Empties a field as a user does, and returns the error box it brings up.
    std::optional<XWindow> ClearField(const Rect& field) {
        Session().Click(Centre(field));
        Session().X().Stroke("a", {"Control_L"});
        Session().X().Stroke("BackSpace");
        return Session().WaitForBox();
    }

    // Empties a field, finds one error box over the main window, and closes it with Enter.
    void ClearAndDismiss(const Rect& field) {
        const std::optional<XWindow> box = ClearField(field);
        ASSERT_TRUE(box.has_value()) << "no error box took the keyboard";
        EXPECT_EQ(Session().OtherWindows().size(), 1U);
        EXPECT_EQ(Session().X().Title(*box), "forkdraw");
        EXPECT_EQ(Session().X().TransientFor(*box), Session().Main());
        Session().X().Stroke("Return");
        EXPECT_TRUE(PollUntil(patience, [&] { return Session().OtherWindows().empty(); }))
            << "Enter did not close the error box";
    }

    // After the error: no second box, the field still empty, and what is typed next in it
    // is its text. picture was grabbed once a figure placed after the error showed.
    void ExpectEmptyAndUsable(const Picture& picture, const Rect& field) {
        EXPECT_TRUE(Session().OtherWindows().empty()) << "the error was shown again";
        // A caret may show in the empty field, and nothing wider.
        const Rect shown = picture.BoundsOf(Inset(field, 3), IsDark);
        EXPECT_LE(shown.width, 2) << "the field is not empty: it shows text over " << shown;
        Session().Click(Centre(field));
        Session().X().Type("30");
        EXPECT_EQ(Session().FieldText(field), "30");
    }

    // Nothing in the client area but the controls and the figures given.
    testing::AssertionResult OnlyFigures(const Picture& picture, const std::vector<Circle>& circles,
                                         const std::vector<Fork>& forks) {
        std::vector<Rect> holes = layout::Controls();
        for (const Circle& circle : circles) {
            const std::vector<Rect> extent = Extent(circle);
            holes.insert(holes.end(), extent.begin(), extent.end());
        }
        for (const Fork& fork : forks) {
            const std::vector<Rect> extent = Extent(fork);
            holes.insert(holes.end(), extent.begin(), extent.end());
        }
        return AllBackground(picture, Session().ClientRect(), Session().Background(), holes);
    }

    // Each list's figures where they belong, each over those placed before it. A circle that a
    // later one overlaps shows the sides left in view; a fork that a later one overlaps shows
    // its arms starting at its own press point, and the last of them its circles too.
    testing::AssertionResult DrawnInOrder(const Picture& picture,
                                          const std::vector<Circle>& circles,
                                          const std::vector<Fork>& forks) {
        for (std::size_t i = 0; i < circles.size(); ++i) {
            const Rect box = CircleBox(circles[i].centre, circles[i].size);
            std::optional<Rect> later;
            for (std::size_t j = i + 1; j < circles.size(); ++j) {
                const Rect other = CircleBox(circles[j].centre, circles[j].size);
                if (!other.Intersected(box).Empty()) {
                    later = later ? later->United(other) : other;
                }
            }
            if (testing::AssertionResult drawn = HasCircle(picture, box, later); !drawn) {
                return drawn << " (circle " << i + 1 << " of " << circles.size() << ')';
            }
        }
        for (std::size_t i = 0; i < forks.size(); ++i) {
            const Fork& fork = forks[i];
            const auto overlaps = [&](const Fork& other) {
                return &other != &fork && Overlap(fork, other);
            };
            testing::AssertionResult drawn = testing::AssertionSuccess();
            if (std::none_of(forks.begin(), forks.end(), overlaps)) {
                drawn = HasFork(picture, fork, Session().Background());
            } else if (picture.At(fork.anchor) != black) {
                // An arm's first pixel is the press point, alone in its row.
                drawn = testing::AssertionFailure() << "no arm starts at " << fork.anchor;
            } else if (i + 1 == forks.size()) {
                const ForkShape shape = ShapeOf(fork);
                drawn = HasCircle(picture, shape.lastCircle);
                if (drawn) {
                    drawn = HasCircle(picture, shape.firstCircle, shape.lastCircle);
                }
            }
            if (!drawn) {
                return drawn << " (fork " << i + 1 << " of " << forks.size() << ')';
            }
        }
        return testing::AssertionSuccess();
    }

    static bool Overlap(const Fork& a, const Fork& b) {
        for (const Rect& one : Extent(a)) {
            for (const Rect& other : Extent(b)) {
                if (!one.Intersected(other).Empty()) {
                    return true;
                }
            }
        }
        return false;
    }

private:
    std::unique_ptr<ForkdrawSession> session_;
};

// Cases that need only a running program, with and without a window manager.
class ForkdrawWindowTest : public WindowTest, public testing::WithParamInterface<WindowManager> {
protected:
    void SetUp() override { Start(GetParam()); }
};

TEST_P(ForkdrawWindowTest, OpensTitledForm1AtItsDesignedBounds) {
    const XWindow main = Session().Main();
    EXPECT_EQ(Session().X().Title(main), "Form1");
    EXPECT_EQ(Session().X().WmName(main), "Form1");
    const Rect client = Session().X().ClientArea(main);
    const Rect designed{300, 141, 696, 376};
    if (GetParam() == WindowManager::Openbox) {
        const std::optional<FrameExtents> frame = Session().X().Frame(main);
        ASSERT_TRUE(frame.has_value()) << "openbox reported no frame";
        EXPECT_GT(frame->top, 0) << "openbox drew no title bar, so the frame went untested";
        const Rect outer = Rect::FromCorners(client.x - static_cast<int>(frame->left),
                                             client.y - static_cast<int>(frame->top),
                                             client.Right() + static_cast<int>(frame->right),
                                             client.Bottom() + static_cast<int>(frame->bottom));
        EXPECT_EQ(outer, designed) << "the client area is " << client;
    } else {
        EXPECT_EQ(client, designed);
    }
}

// The icon that the window manager shows is the program's own, pixel for pixel: its size, the
// transparent border, and colours with every channel in its place.
TEST_P(ForkdrawWindowTest, TheWindowIconIsTheProgramsOwn) {
    const std::vector<long> icon = Session().X().Longs(Session().Main(), "_NET_WM_ICON");
    constexpr std::size_t side = 32;
    ASSERT_GE(icon.size(), 2 + side * side);
    EXPECT_EQ(icon[0], static_cast<long>(side));
    EXPECT_EQ(icon[1], static_cast<long>(side));
    struct Sample {
        std::size_t x;
        std::size_t y;
        unsigned long argb;
    };
    for (const auto& [x, y, argb] : {Sample{0, 0, 0x00000000UL}, Sample{1, 1, 0xFFC0C0C0UL},
                                     Sample{30, 1, 0xFF808080UL}, Sample{15, 4, 0xFF000080UL}}) {
        EXPECT_EQ(static_cast<unsigned long>(icon.at(2 + y * side + x)) & 0xFFFFFFFFUL, argb)
            << "the pixel at " << x << "," << y;
    }
}

TEST_P(ForkdrawWindowTest, BothFieldsStartAtTen) {
    EXPECT_EQ(Session().FieldText(layout::edit1), "10");
    EXPECT_EQ(Session().FieldText(layout::edit2), "10");
}

TEST_P(ForkdrawWindowTest, CaptionsAreDrawnInTheirPlaces) {
    const Picture picture = Session().Settled();
    const Pixel background = Session().Background();
    struct Caption {
        const char* name;
        Rect box;
    };
    for (const Caption& caption :
         {Caption{"Label1", layout::label1}, Caption{"Label2", layout::label2}}) {
        SCOPED_TRACE(caption.name);
        // The caption's rows with a margin above and below that reaches no other control.
        const Rect band{0, caption.box.y - 3, 400, caption.box.height + 6};
        const Rect text = picture.BoundsOf(band, IsDark);
        ASSERT_FALSE(text.Empty()) << "no text in " << band;
        EXPECT_TRUE(caption.box.Contains(Point{text.x, text.y + text.height / 2}))
            << "the text " << text << " does not start in " << caption.box;
        EXPECT_TRUE(Rect::FromCorners(caption.box.x, caption.box.y - 1, layout::edit1.Right(),
                                      caption.box.Bottom() + 2)
                        .Contains(text))
            << "the text " << text << " leaves its place";
        const Rect around =
            Rect::FromCorners(text.x - 1, text.y - 1, text.Right() + 1, text.Bottom() + 1);
        EXPECT_TRUE(AllBackground(picture, band, background, {around}));
    }
    {
        SCOPED_TRACE("BitBtn1");
        const Rect face = Inset(layout::button, 3);
        const Rect text = picture.BoundsOf(face, IsDark);
        ASSERT_FALSE(text.Empty()) << "no caption on the button";
        const Point middle = Centre(text);
        const Point buttonMiddle = Centre(layout::button);
        EXPECT_LE(std::abs(middle.x - buttonMiddle.x), 3)
            << "the caption " << text << " is off centre";
        EXPECT_LE(std::abs(middle.y - buttonMiddle.y), 3)
            << "the caption " << text << " is off centre";
        EXPECT_TRUE(AllBackground(picture,
                                  Rect::FromCorners(layout::button.Right(), layout::button.y, 400,
                                                    layout::button.Bottom()),
                                  background));
    }
}

TEST_P(ForkdrawWindowTest, NewSettingsChangeOnlyLaterFigures) {
    const Circle oldCircle{{200, 60}};
    const Fork oldFork{{320, 40}};
    Session().Click(oldCircle.centre);
    Session().Click(oldFork.anchor, MouseButton::Right);
    WaitForFork(oldFork);

    Session().Retype(layout::edit2, "20");
    Session().Retype(layout::edit1, "40");
    const Circle newCircle{{200, 200}, 20};
    const Fork newFork{{420, 150}, 20, 40};
    Session().Click(newCircle.centre);
    Session().Click(newFork.anchor, MouseButton::Right);
    const Picture picture = WaitForFork(newFork);

    const Pixel background = Session().Background();
    EXPECT_TRUE(HasCircle(picture, oldCircle));
    EXPECT_TRUE(HasFork(picture, oldFork, background));
    EXPECT_TRUE(HasCircle(picture, newCircle));
    EXPECT_TRUE(HasFork(picture, newFork, background));
    EXPECT_TRUE(OnlyFigures(picture, {oldCircle, newCircle}, {oldFork, newFork}));
    EXPECT_EQ(Session().FieldText(layout::edit2), "20");
    EXPECT_EQ(Session().FieldText(layout::edit1), "40");
}

TEST_P(ForkdrawWindowTest, ClearingAFieldShowsTheErrorOnceAndKeepsTheSetting) {
    // The line length first, so that its forks still have the circle size of 10.
    const Fork keptLength{{250, 40}};
    const Fork typedLength{{420, 40}, 10, 30};
    const Circle keptSize{{250, 200}};
    const Circle typedSize{{450, 230}, 30};
    const Pixel background = Session().Background();
    {
        SCOPED_TRACE("Edit1, the line length");
        ClearAndDismiss(layout::edit1);
        Session().Click(keptLength.anchor, MouseButton::Right);
        const Picture picture = WaitForFork(keptLength);
        ExpectEmptyAndUsable(picture, layout::edit1);
        Session().Click(typedLength.anchor, MouseButton::Right);
        WaitForFork(typedLength);
    }
    {
        SCOPED_TRACE("Edit2, the circle size");
        ClearAndDismiss(layout::edit2);
        Session().Click(keptSize.centre);
        const Picture picture = WaitForCircle(keptSize);
        ExpectEmptyAndUsable(picture, layout::edit2);
        Session().Click(typedSize.centre);
        WaitForCircle(typedSize);
    }
    const Picture picture = Session().Settled();
    EXPECT_TRUE(HasFork(picture, keptLength, background));
    EXPECT_TRUE(HasFork(picture, typedLength, background));
    EXPECT_TRUE(HasCircle(picture, keptSize));
    EXPECT_TRUE(HasCircle(picture, typedSize));
    EXPECT_TRUE(OnlyFigures(picture, {keptSize, typedSize}, {keptLength, typedLength}));
    EXPECT_TRUE(Session().OtherWindows().empty());
}

TEST_P(ForkdrawWindowTest, CtrlCInTheErrorBoxCopiesItsMessage) {
    ASSERT_TRUE(ClearField(layout::edit2).has_value()) << "no error box took the keyboard";
    const std::optional<std::string> text = Session().BoxText();
    Session().X().Stroke("Return");
    ASSERT_TRUE(text.has_value()) << "Ctrl+C in the error box copied nothing";
    const std::vector<std::string> lines = Lines(*text);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "'' is not a valid integer value"), lines.end())
        << "the box says:\n"
        << *text;
}

TEST_P(ForkdrawWindowTest, TabWalksFromEdit1ToTheButtonAndSpaceClears) {
    const Circle circle{first};
    const Fork fork{second};
    Session().Click(circle.centre);
    Session().Click(fork.anchor, MouseButton::Right);
    WaitForFork(fork);

    Session().Click(Centre(layout::edit1));
    WaitForFocus("Edit1");
    Session().X().Stroke("Tab");
    WaitForFocus("Edit2");
    Session().X().Stroke("Tab");
    const Picture beforeSpace = WaitForFocus("BitBtn1");
    EXPECT_TRUE(HasCircle(beforeSpace, circle)) << "moving the focus changed the drawing";
    EXPECT_TRUE(HasFork(beforeSpace, fork, Session().Background()));

    Session().X().Stroke("space");
    const Picture cleared = Session().WaitFor("an empty drawing", [&](const Picture& p) {
        return static_cast<bool>(OnlyFigures(p, {}, {}));
    });
    EXPECT_TRUE(OnlyFigures(cleared, {}, {}));
}

TEST_P(ForkdrawWindowTest, APressInTheDrawingLeavesTheKeyboardInTheField) {
    Session().Retype(layout::edit2, "12");
    const Circle typedFirst{first, 12};
    Session().Click(typedFirst.centre);
    WaitForCircle(typedFirst);
    // Typed after the press: it goes on in the field, and the setting takes the whole text.
    Session().X().Type("0");
    const Circle typedOn{second, 120};
    Session().Click(typedOn.centre);
    const Picture picture = WaitForCircle(typedOn);
    EXPECT_TRUE(HasCircle(picture, typedFirst));
    EXPECT_EQ(FocusedControl(picture), "Edit2") << "the press took the focus from the field";
    EXPECT_TRUE(OnlyFigures(picture, {typedFirst, typedOn}, {}));
    // The order of the fields and the button is the same as before the presses.
    Session().X().Stroke("Tab");
    WaitForFocus("BitBtn1");
    EXPECT_EQ(Session().FieldText(layout::edit2), "120");
}

TEST_P(ForkdrawWindowTest, TheButtonClearsTheDrawingAndDrawingGoesOn) {
    const Circle circle{first};
    const Fork fork{second};
    Session().Click(circle.centre);
    Session().Click(fork.anchor, MouseButton::Right);
    WaitForFork(fork);

    Session().Click(Centre(layout::button));
    Picture picture = Session().WaitFor("an empty drawing", [&](const Picture& p) {
        return static_cast<bool>(OnlyFigures(p, {}, {}));
    });
    EXPECT_TRUE(OnlyFigures(picture, {}, {}));

    Session().Click(sentinel.centre);
    picture = WaitForCircle(sentinel);
    EXPECT_TRUE(OnlyFigures(picture, {sentinel}, {}));
}

TEST_P(ForkdrawWindowTest, PressesOnLabelsAndFieldsPlaceNoFigure) {
    // A right press on a field opens its context menu, which takes the next press to close
    // it; the test waits for the menu and sends it away with Escape, as a user does.
    enum class Menu { None, Opens };
    struct Target {
        const char* name;
        Point at; // just inside the control's corner, so that a figure would show beside it
        Menu menu;
    };
    for (const Target& target :
         {Target{"Label1", {9, 9}, Menu::None}, Target{"Label2", {9, 65}, Menu::None},
          Target{"Edit2", {9, 25}, Menu::Opens}, Target{"Edit1", {9, 81}, Menu::Opens}}) {
        SCOPED_TRACE(target.name);
        Session().Click(target.at, MouseButton::Left);
        Session().Click(target.at, MouseButton::Right);
        if (target.menu == Menu::Opens) {
            EXPECT_TRUE(PollUntil(patience, [&] { return Session().OtherWindows().size() == 1; }))
                << "no context menu opened";
            Session().X().Stroke("Escape");
            EXPECT_TRUE(PollUntil(patience, [&] { return Session().OtherWindows().empty(); }))
                << "Escape left the context menu open";
        }
    }
    Session().Click(sentinel.centre);
    const Picture picture = WaitForCircle(sentinel);
    EXPECT_TRUE(OnlyFigures(picture, {sentinel}, {}));
}

TEST_P(ForkdrawWindowTest, ClosingTheWindowEndsTheProgramCleanly) {
    Session().Click(first);
    Session().Click(second, MouseButton::Right);
    WaitForFork(Fork{second});

    Session().X().Close(Session().Main());
    const std::optional<int> code = Session().Program().WaitForExit(patience);
    ASSERT_TRUE(code.has_value()) << "forkdraw still runs after its window was closed";
    EXPECT_EQ(*code, 0) << ReadTextFile(Session().Program().Log());
    EXPECT_FALSE(Session().Program().GroupAlive()) << "a process of forkdraw's group is left";
    EXPECT_TRUE(Session().X().WindowsOf(Session().Program().Pid()).empty());
}

INSTANTIATE_TEST_SUITE_P(, ForkdrawWindowTest, testing::ValuesIn(windowManagers),
                         [](const testing::TestParamInfo<WindowManager>& p) {
                             return NameOf(p.param);
                         });

// Presses with the buttons held at that moment, and the figure each must place.
struct Action {
    Point at;
    MouseButton button;
    Press press;
};

struct PressCase {
    const char* name;
    std::vector<Action> actions;
    std::vector<Circle> circles;
    std::vector<Fork> forks;
};

using MouseButton::Left;
using MouseButton::Middle;
using MouseButton::Right;
using Press::Down;
using Press::Up;

const std::vector<PressCase>& PressCases() {
    static const std::vector<PressCase> cases{
        {"LeftPlacesACircle", {{first, Left, Down}, {first, Left, Up}}, {Circle{first}}, {}},
        {"RightPlacesAFork", {{first, Right, Down}, {first, Right, Up}}, {}, {Fork{first}}},
        {"RightWhileLeftIsHeldPlacesACircle",
         {{first, Left, Down}, {second, Right, Down}, {second, Right, Up}, {second, Left, Up}},
         {Circle{first}, Circle{second}},
         {}},
        {"LeftWhileRightIsHeldPlacesACircle",
         {{first, Right, Down}, {second, Left, Down}, {second, Left, Up}, {second, Right, Up}},
         {Circle{second}},
         {Fork{first}}},
        {"MiddlePlacesNothing", {{first, Middle, Down}, {first, Middle, Up}}, {}, {}},
        {"RightWhileMiddleIsHeldPlacesAFork",
         {{first, Middle, Down}, {second, Right, Down}, {second, Right, Up}, {second, Middle, Up}},
         {},
         {Fork{second}}},
        // Clicks as fast as XTest sends them and a few pixels apart: a double click, whose
        // second press the desktop reports apart, and a triple click.
        {"DoubleClickPlacesTwoCircles",
         {{first, Left, Down}, {first, Left, Up}, {near, Left, Down}, {near, Left, Up}},
         {Circle{first}, Circle{near}},
         {}},
        {"DoubleRightClickPlacesTwoForks",
         {{first, Right, Down}, {first, Right, Up}, {near, Right, Down}, {near, Right, Up}},
         {},
         {Fork{first}, Fork{near}}},
        {"TripleClickPlacesThreeCircles",
         {{first, Left, Down},
          {first, Left, Up},
          {near, Left, Down},
          {near, Left, Up},
          {nearer, Left, Down},
          {nearer, Left, Up}},
         {Circle{first}, Circle{near}, Circle{nearer}},
         {}},
    };
    return cases;
}

class PressTest : public WindowTest,
                  public testing::WithParamInterface<std::tuple<WindowManager, std::size_t>> {
protected:
    void SetUp() override { Start(std::get<0>(GetParam())); }
    static const PressCase& Case() { return PressCases().at(std::get<1>(GetParam())); }
};

TEST_P(PressTest, PlacesTheFigureOfTheButtonsHeld) {
    for (const Action& action : Case().actions) {
        Session().Button(action.at, action.button, action.press);
    }
    Session().Click(sentinel.centre);
    const Picture picture = WaitForCircle(sentinel);

    std::vector<Circle> circles = Case().circles;
    EXPECT_TRUE(DrawnInOrder(picture, circles, Case().forks));
    circles.push_back(sentinel);
    EXPECT_TRUE(OnlyFigures(picture, circles, Case().forks));
}

INSTANTIATE_TEST_SUITE_P(
    , PressTest,
    testing::Combine(testing::ValuesIn(windowManagers),
                     testing::Range<std::size_t>(0, PressCases().size())),
    [](const testing::TestParamInfo<std::tuple<WindowManager, std::size_t>>& p) {
        return std::string(PressCases().at(std::get<1>(p.param)).name) + "_" +
               NameOf(std::get<0>(p.param));
    });

// What the user or the window manager does to the window, one step after another: the
// client area each step must leave standing, and a figure to place afterwards, where the
// area has grown.
struct WindowStep {
    const char* what;
    void (*act)(XSession& x, XWindow window, const Rect& start);
    // Of the client area on the screen; the start's and the screen's beside it. An empty area
    // is a window not on the screen.
    bool (*stands)(const Rect& client, const Rect& start, const Rect& screen);
    std::optional<Circle> place;
};

struct WindowCase {
    const char* name;
    bool needsManager; // maximising and full screen are a window manager's states
    std::vector<WindowStep> steps;
};

constexpr Rect larger{40, 60, 1000, 600};
constexpr Rect smaller{40, 60, 500, 300};
// A drag that keeps the pointer on the screen from the window's first place.
constexpr Point grown{250, 200};
// In the part that only the larger areas hold.
constexpr Circle outside{{900, 520}};

bool SizeOf(const Rect& client, const Rect& size) {
    return client.width == size.width && client.height == size.height;
}

const WindowStep toLarger{
    "resized larger",
    [](XSession& x, XWindow w, const Rect& /*start*/) { x.MoveResize(w, larger); },
    [](const Rect& c, const Rect& /*start*/, const Rect& /*screen*/) { return SizeOf(c, larger); },
    std::nullopt};
const WindowStep toSmaller{
    "resized smaller",
    [](XSession& x, XWindow w, const Rect& /*start*/) { x.MoveResize(w, smaller); },
    [](const Rect& c, const Rect& /*start*/, const Rect& /*screen*/) { return SizeOf(c, smaller); },
    std::nullopt};
bool AsStarted(const Rect& client, const Rect& start, const Rect& /*screen*/) {
    return client == start;
}

const std::vector<WindowCase>& WindowCases() {
    static const std::vector<WindowCase> cases{
        {"ResizedLargerSmallerAndLargerAgain",
         false,
         {{"dragged larger by the frame's corner",
           [](XSession& x, XWindow w, const Rect& /*start*/) { x.DragFrameCorner(w, grown); },
           [](const Rect& c, const Rect& start, const Rect& /*screen*/) {
               return c.width == start.width + grown.x && c.height == start.height + grown.y;
           },
           outside},
          toSmaller,
          toLarger}},
        {"Moved",
         false,
         {{"moved",
           [](XSession& x, XWindow w, const Rect& start) {
               x.MoveResize(w, {70, 90, start.width, start.height});
           },
           [](const Rect& c, const Rect& start, const Rect& /*screen*/) {
               return c == Rect{70, 90, start.width, start.height};
           },
           std::nullopt}}},
        {"MinimisedAndRestored",
         false,
         {{"minimised", [](XSession& x, XWindow w, const Rect& /*start*/) { x.Minimise(w); },
           [](const Rect& c, const Rect& /*start*/, const Rect& /*screen*/) { return c.Empty(); },
           std::nullopt},
          {"restored", [](XSession& x, XWindow w, const Rect& /*start*/) { x.Restore(w); },
           AsStarted, std::nullopt}}},
        {"MaximisedAndRestored",
         true,
         {{"maximised",
           [](XSession& x, XWindow w, const Rect& /*start*/) {
               x.SetState(w, XSession::State::Maximised, true);
           },
           // The whole screen but the frame.
           [](const Rect& c, const Rect& /*start*/, const Rect& screen) {
               return c.width > screen.width - 20 && c.height > screen.height - 40;
           },
           outside},
          {"restored",
           [](XSession& x, XWindow w, const Rect& /*start*/) {
               x.SetState(w, XSession::State::Maximised, false);
           },
           AsStarted, std::nullopt},
          toLarger}},
        {"FullScreenAndBack",
         true,
         {{"full screen",
           [](XSession& x, XWindow w, const Rect& /*start*/) {
               x.SetState(w, XSession::State::FullScreen, true);
           },
           [](const Rect& c, const Rect& /*start*/, const Rect& screen) { return c == screen; },
           outside},
          {"back from full screen",
           [](XSession& x, XWindow w, const Rect& /*start*/) {
               x.SetState(w, XSession::State::FullScreen, false);
           },
           AsStarted, std::nullopt},
          toLarger}},
    };
    return cases;
}

using WindowCaseParam = std::tuple<WindowManager, std::size_t>;

std::vector<WindowCaseParam> WindowCaseParams() {
    std::vector<WindowCaseParam> params;
    for (const WindowManager manager : windowManagers) {
        for (std::size_t i = 0; i < WindowCases().size(); ++i) {
            if (manager == WindowManager::Openbox || !WindowCases()[i].needsManager) {
                params.emplace_back(manager, i);
            }
        }
    }
    return params;
}

class WindowGeometryTest : public WindowTest, public testing::WithParamInterface<WindowCaseParam> {
protected:
    void SetUp() override { Start(std::get<0>(GetParam())); }
    static const WindowCase& Case() { return WindowCases().at(std::get<1>(GetParam())); }
};

TEST_P(WindowGeometryTest, EverySizePlaceAndStateStandsAndKeepsTheFigures) {
    // Two circles, the second over the first, and a fork: the order of drawing shows.
    std::vector<Circle> circles{Circle{first}, Circle{{first.x + 6, first.y}}};
    const std::vector<Fork> forks{Fork{second}};
    for (const Circle& circle : circles) {
        Session().Click(circle.centre);
    }
    Session().Click(forks.front().anchor, MouseButton::Right);
    WaitForFork(forks.front());

    const Rect start = Session().Client();
    const Rect screen = Session().X().Screen();
    for (const WindowStep& step : Case().steps) {
        SCOPED_TRACE(step.what);
        if (step.act != nullptr) {
            step.act(Session().X(), Session().Main(), start);
        }
        const Rect client = Session().WaitForClientArea(
            step.what, [&](const Rect& c) { return step.stands(c, start, screen); });
        if (client.Empty()) {
            continue;
        }
        if (step.place) {
            Session().Click(step.place->centre);
            circles.push_back(*step.place);
        }
        // The figures the area holds, drawn again in the order they were placed.
        std::vector<Circle> shown;
        std::copy_if(circles.begin(), circles.end(), std::back_inserter(shown),
                     [&](const Circle& c) {
                         return Session().ClientRect().Contains(CircleBox(c.centre, c.size));
                     });
        const Picture picture =
            Session().WaitFor("the figures " + std::string(step.what), [&](const Picture& p) {
                return static_cast<bool>(DrawnInOrder(p, shown, forks));
            });
        EXPECT_TRUE(DrawnInOrder(picture, shown, forks));
        EXPECT_TRUE(OnlyFigures(picture, circles, forks));
    }
    // Once a press made after the last step has been handled, the window has had every
    // chance to snap back.
    const Circle last{{sentinel.centre.x, 40}};
    Session().Click(last.centre);
    WaitForCircle(last);
    EXPECT_EQ(Session().X().ClientArea(Session().Main()), Session().Client())
        << "the window did not keep what it was given";
}

INSTANTIATE_TEST_SUITE_P(, WindowGeometryTest, testing::ValuesIn(WindowCaseParams()),
                         [](const testing::TestParamInfo<WindowCaseParam>& p) {
                             return std::string(WindowCases().at(std::get<1>(p.param)).name) + "_" +
                                    NameOf(std::get<0>(p.param));
                         });

} // namespace
