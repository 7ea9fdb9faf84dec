// The real forkdraw at a fractional scale factor: figures drawn at the screen's own resolution,
// their outlines one width all round, nothing resampled.
#include "ForkdrawSession.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Under QT_SCALE_FACTOR=1.5 the pen is two device pixels wide, the nearest whole number.
constexpr int pen = 2;

class FractionalScaleTest : public testing::TestWithParam<WindowManager> {
protected:
    void TearDown() override {
        if (HasFailure() && session_) {
            const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
            session_->Report(std::string(info->test_suite_name()) + "." + info->name());
        }
        session_.reset();
    }

    std::unique_ptr<ForkdrawSession> session_;
};

// Whether each pixel of the figure in box is outline exactly where the rule puts it: a pixel
// of the figure is outline when a pixel outside lies within pen steps along its row or column.
testing::AssertionResult OneOutlineWidth(const Picture& picture, const Rect& box,
                                         Pixel background) {
    const auto outside = [&](Point p) { return !box.Contains(p) || picture.At(p) == background; };
    for (int y = box.y; y < box.Bottom(); ++y) {
        for (int x = box.x; x < box.Right(); ++x) {
            if (outside({x, y})) {
                continue;
            }
            bool outline = false;
            for (int k = 1; k <= pen; ++k) {
                outline = outline || outside({x - k, y}) || outside({x + k, y}) ||
                          outside({x, y - k}) || outside({x, y + k});
            }
            const Pixel expected = outline ? black : white;
            if (picture.At({x, y}) != expected) {
                return testing::AssertionFailure()
                       << "at " << Point{x, y} << " " << Colour{picture.At({x, y})} << " where "
                       << (outline ? "the outline" : "the fill") << " belongs";
            }
        }
    }
    return testing::AssertionSuccess();
}

TEST_P(FractionalScaleTest, ACircleAtOneAndAHalfHasOneOutlineWidthAllRound) {
    session_ = std::make_unique<ForkdrawSession>(
        GetParam(), std::vector<std::pair<std::string, std::string>>{{"QT_SCALE_FACTOR", "1.5"}});
    ForkdrawSession& session = *session_;
    // Device pixel (600, 300) is client pixel (400, 200): the circle's box (395, 195)-(405, 205)
    // covers device pixels 592..606 each way, those whose centres lie inside it.
    const Point press{600, 300};
    const Rect around{press.x - 20, press.y - 20, 40, 40};
    session.Click(press);
    const Pixel background = session.Background();
    session.WaitFor(
        "a circle at " +
            [&] {
                std::ostringstream at;
                at << press;
                return at.str();
            }(),
        [&](const Picture& p) { return p.Count(around, [](Pixel c) { return c == black; }) > 0; });
    const Picture picture = session.Settled(around);

    EXPECT_EQ(
        picture.Count(around, [&](Pixel c) { return c != background && c != black && c != white; }),
        0)
        << "colours between black, white and the background: a resampled picture";
    const Rect box = picture.BoundsOf(around, [&](Pixel c) { return c != background; });
    EXPECT_EQ(box, (Rect{592, 292, 15, 15}));
    EXPECT_TRUE(OneOutlineWidth(picture, box, background));
}

INSTANTIATE_TEST_SUITE_P(, FractionalScaleTest,
                         testing::Values(WindowManager::Openbox, WindowManager::Absent),
                         [](const testing::TestParamInfo<WindowManager>& param) {
                             std::ostringstream name;
                             name << param.param;
                             return name.str();
                         });

} // namespace
