// The real forkdraw at a fractional scale factor: figures drawn at the screen's own resolution,
// their outlines one width all round, nothing resampled.
#include "ForkdrawSession.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Under QT_SCALE_FACTOR=1.5 the pen is two device pixels wide, the nearest whole number.
constexpr int pen = 2;

class FractionalScaleTest : public testing::TestWithParam<WindowManager> {
protected:
    void TearDown() override {
        if (session_) {
            session_->ReportIfTestFailed();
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

// The device edge of client coordinate c at 1.5: the first device pixel whose centre is not
// left of it.
int DeviceEdge(int c) {
    return static_cast<int>(std::ceil(c * 1.5 - 0.5));
}

TEST_P(FractionalScaleTest, CirclesAtOneAndAHalfHaveOneOutlineWidthAllRound) {
    session_ = std::make_unique<ForkdrawSession>(
        GetParam(), std::vector<std::pair<std::string, std::string>>{{"QT_SCALE_FACTOR", "1.5"}});
    ForkdrawSession& session = *session_;
    const Pixel background = session.Background();

    // Presses at device pixels of each phase of the scale, far enough apart not to meet: each
    // is client pixel p / 1.5 rounded, as Qt reports it, and its circle's box runs five client
    // pixels either side of that, mapped to device pixels.
    constexpr int count = 6;
    std::vector<Point> presses;
    presses.reserve(count);
    for (int i = 0; i < count; ++i) {
        presses.push_back({450 + 61 * i + i % 3, 250 + 40 * i + (i + 1) % 3});
    }
    for (const Point press : presses) {
        session.Click(press);
    }
    const Point last = presses.back();
    const Rect lastAround{last.x - 20, last.y - 20, 40, 40};
    static_cast<void>(session.WaitFor("the last circle", [&](const Picture& p) {
        return p.Count(lastAround, [](Pixel c) { return c == black; }) > 0;
    }));
    // Once the last circle shows, every earlier one has been drawn and its damage repainted.
    const Picture picture = session.Settled(Rect::FromCorners(400, 200, 900, 520));
    for (const Point press : presses) {
        SCOPED_TRACE(testing::Message() << "the circle pressed at " << press);
        const Rect around{press.x - 20, press.y - 20, 40, 40};
        EXPECT_EQ(picture.Count(
                      around, [&](Pixel c) { return c != background && c != black && c != white; }),
                  0)
            << "colours between black, white and the background: a resampled picture";
        const int x = static_cast<int>(std::lround(press.x / 1.5));
        const int y = static_cast<int>(std::lround(press.y / 1.5));
        const Rect box = picture.BoundsOf(around, [&](Pixel c) { return c != background; });
        EXPECT_EQ(box, Rect::FromCorners(DeviceEdge(x - 5), DeviceEdge(y - 5), DeviceEdge(x + 5),
                                         DeviceEdge(y + 5)));
        EXPECT_TRUE(OneOutlineWidth(picture, box, background));
    }
}

INSTANTIATE_TEST_SUITE_P(, FractionalScaleTest,
                         testing::Values(WindowManager::Openbox, WindowManager::Absent),
                         [](const testing::TestParamInfo<WindowManager>& param) {
                             std::ostringstream name;
                             name << param.param;
                             return name.str();
                         });

} // namespace
