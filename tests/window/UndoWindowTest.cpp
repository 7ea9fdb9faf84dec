// Undo and redo through the real keys on a real X server: after presses, a clear, typing, undos,
// redos and a burst of Ctrl+Z as fast as the server takes them, the window shows, pixel for
// pixel, what a second window shows that placed only the figures that remain.
#include "ForkdrawSession.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Placed {
    Point at;
    MouseButton button;
};

// Circles and forks over, under and across one another.
const std::vector<Placed> kRemaining{{{200, 100}, MouseButton::Left},
                                     {{260, 80}, MouseButton::Right},
                                     {{230, 110}, MouseButton::Left},
                                     {{300, 150}, MouseButton::Right}};

void PlaceAll(ForkdrawSession& session, const std::vector<Placed>& figures) {
    for (const Placed& figure : figures) {
        session.Click(figure.at, figure.button);
    }
}

class UndoWindowTest : public testing::Test {
protected:
    void TearDown() override {
        if (session_) {
            session_->ReportIfTestFailed();
        }
    }

    void Undo() { session_->X().Stroke("z", {"Control_L"}); }

    std::unique_ptr<ForkdrawSession> session_;
};

TEST_F(UndoWindowTest, TheKeysLeaveThePictureOfAWindowThatPlacedOnlyWhatRemains) {
    session_ = std::make_unique<ForkdrawSession>(WindowManager::Openbox);
    PlaceAll(*session_, kRemaining);
    const Rect drawing = session_->DrawingArea();
    const Picture reference =
        session_->WaitFor("the figures that remain placed alone", [&](const Picture& p) {
            return p.FirstOther(drawing, session_->Background()).has_value();
        });
    session_->ReportIfTestFailed("-reference");
    session_.reset();

    session_ = std::make_unique<ForkdrawSession>(WindowManager::Openbox);
    ForkdrawSession& session = *session_;
    PlaceAll(session, kRemaining);
    PlaceAll(session, {{{210, 105}, MouseButton::Left}, {{240, 60}, MouseButton::Right}});
    Undo();
    Undo();
    session.X().Stroke("y", {"Control_L"});
    Undo();
    session.Click(Centre(layout::button));
    PlaceAll(session, {{{400, 200}, MouseButton::Left}, {{405, 205}, MouseButton::Right}});
    // Typing after the last step is the field's: Ctrl+Z takes the digit back, and the circle
    // placed next has the size of before.
    session.Click(Centre(layout::edit2));
    session.X().Type("5");
    Undo();
    session.Click({420, 60});
    Undo();
    Undo();
    Undo();
    // The clear is undone: back come the figures it cleared. Redone and undone again.
    Undo();
    session.X().Stroke("z", {"Control_L", "Shift_L"});
    Undo();
    // A held key: strokes as fast as the server takes them, over figures placed in a burst.
    std::vector<Placed> burst;
    burst.reserve(40);
    for (int i = 0; i < 40; ++i) {
        burst.push_back({{160 + (i % 10) * 40, 40 + (i / 10) * 60},
                         i % 3 == 0 ? MouseButton::Right : MouseButton::Left});
    }
    PlaceAll(session, burst);
    for (std::size_t i = 0; i < burst.size(); ++i) {
        Undo();
    }
    const Picture shown =
        session.WaitFor("the picture of the figures that remain",
                        [&](const Picture& p) { return p.SameIn(reference, drawing); });
    EXPECT_TRUE(shown.SameIn(reference, drawing));
    EXPECT_TRUE(session.OtherWindows().empty()) << "a box came up";
}

} // namespace
