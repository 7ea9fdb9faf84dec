// A live resize through the real path: the frame's corner dragged under openbox in many steps,
// each step drawing only what it exposes, ends with the picture of a window that was given the
// same presses at its final size from the start.
#include "FigureChecks.h"
#include "ForkdrawSession.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Figures near the right and bottom edges, forks hanging past the bottom and circles cut by the
// edge, so that every step's strips hold parts of them.
struct Placed {
    Point at;
    MouseButton button;
};

std::vector<Placed> Figures(const Rect& client) {
    // Right at the corner too, where the strips of one step meet.
    std::vector<Placed> figures{{{client.width - 3, client.height - 3}, MouseButton::Left},
                                {{client.width - 12, client.height - 16}, MouseButton::Right},
                                {{client.width - 16, client.height - 5}, MouseButton::Left}};
    for (int i = 0; i < 12; ++i) {
        figures.push_back({{client.width - 6 - 9 * i, 40 + 23 * i}, MouseButton::Left});
        figures.push_back({{layout::drawingLeft + 30 + 41 * i, client.height - 30 + i},
                           i % 2 == 0 ? MouseButton::Right : MouseButton::Left});
    }
    return figures;
}

class LiveResizeTest : public testing::Test {
protected:
    void TearDown() override {
        for (const auto& [session, name] :
             {std::pair{dragged_.get(), "dragged"}, std::pair{atOnce_.get(), "at-once"}}) {
            if (session != nullptr) {
                session->ReportIfTestFailed(std::string(".") + name);
            }
        }
    }

    static void Place(ForkdrawSession& session, const std::vector<Placed>& figures) {
        for (const Placed& figure : figures) {
            session.Click(figure.at, figure.button);
        }
        // The last one drawn, so that every press has been handled.
        const Placed last = figures.back();
        session.WaitFor("the last circle", [&](const Picture& p) {
            return static_cast<bool>(HasCircle(p, Circle{last.at}));
        });
    }

    std::unique_ptr<ForkdrawSession> dragged_;
    std::unique_ptr<ForkdrawSession> atOnce_;
};

TEST_F(LiveResizeTest, ADraggedCornerEndsWithTheWholeRepaintsPicture) {
    dragged_ = std::make_unique<ForkdrawSession>(WindowManager::Openbox);
    const std::vector<Placed> figures = Figures(dragged_->Client());
    Place(*dragged_, figures);

    // Ten drags of ten steps each: larger, a little smaller, larger again.
    const Rect start = dragged_->Client();
    Point total;
    for (const Point by :
         {Point{60, 40}, Point{-20, -15}, Point{45, 30}, Point{30, 55}, Point{-10, 5},
          Point{70, 20}, Point{25, -5}, Point{40, 45}, Point{-30, -30}, Point{60, 50}}) {
        total = total + by;
        dragged_->X().DragFrameCorner(dragged_->Main(), by);
        // Wherever the manager let the drag end: on a loaded machine it may drop a motion.
        dragged_->WaitForClientArea("the size the drag gave", [](const Rect&) { return true; });
    }
    const Rect end = dragged_->Client();
    // Larger in the end, by most of what the drags added up to.
    ASSERT_GT(end.width, start.width + total.x / 2);
    ASSERT_GT(end.height, start.height + total.y / 2);

    // The reference: a window that opens at the final size, where every figure is drawn whole
    // on a surface that no resize has touched.
    StartOptions options;
    options.arguments = {"-geometry", std::to_string(end.width) + "x" + std::to_string(end.height)};
    atOnce_ = std::make_unique<ForkdrawSession>(WindowManager::Openbox, options);
    ASSERT_EQ(atOnce_->Client().width, end.width);
    ASSERT_EQ(atOnce_->Client().height, end.height);
    Place(*atOnce_, figures);

    const Rect drawing = dragged_->DrawingArea();
    const Picture left = dragged_->Settled(drawing);
    const Picture right = atOnce_->Settled(drawing);
    EXPECT_TRUE(left.SameIn(right, drawing))
        << "the dragged window's drawing differs from the one resized at once";
}

} // namespace
