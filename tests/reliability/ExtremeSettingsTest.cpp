// Every pair of extreme settings, figures placed at the corners and the centre of the client
// area with both buttons, then a repaint: the surface shows exactly what the figures' calls
// draw, nothing strays outside their boxes, and each repaint costs a bounded number of calls.
#include "FormHarness.h"
#include "PressAt.h"
#include "SurfaceExpectation.h"
#include "SysUtils.h"

#include <array>
#include <chrono>
#include <climits>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <tuple>

namespace {

using reliability::Compare;
using reliability::Describe;

constexpr std::array kExtremes{INT_MIN, -1, 0, 1, INT_MAX};

// Calls per figure: a circle is one ellipse; a fork is two arms, each a move, a line and an
// ellipse.
constexpr std::size_t kCircleCalls = 1;
constexpr std::size_t kForkCalls = 6;

class ExtremeSettingsTest : public testing::TestWithParam<std::tuple<int, int>> {
protected:
    FormHarness ui;
    TForm1& form = *ui.form;

    [[nodiscard]] QImage Expected() const {
        return reliability::Replayed(reliability::RecordedCalls(form), ui.Surface(), form.Color(),
                                     *form.Canvas()->Pen(), *form.Canvas()->Brush());
    }
};

TEST_P(ExtremeSettingsTest, FiguresAtCornersAndCentreDrawAsTheirCallsSay) {
    const auto [size, length] = GetParam();
    form.Edit2->SetText(IntToStr(size));
    form.Edit1->SetText(IntToStr(length));
    FormHarness::Settle();
    ASSERT_TRUE(ui.boxes.Take().isEmpty());
    ASSERT_EQ(form.CircleSize(), size);
    ASSERT_EQ(form.LineLength(), length);

    const int w = form.ClientWidth();
    const int h = form.ClientHeight();
    const std::array<QPoint, 5> points{QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1),
                                       QPoint(w - 1, h - 1), QPoint(w / 2, h / 2)};
    for (const QPoint at : points) {
        PressAt(ui.Area(), Qt::LeftButton, at);
        PressAt(ui.Area(), Qt::RightButton, at);
    }
    FormHarness::Settle();
    EXPECT_TRUE(ui.boxes.Take().isEmpty());

    // Each figure copies the press and the settings of its moment.
    ASSERT_EQ(form.Figures().size(), 2 * points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto* circle = dynamic_cast<const CCircle*>(form.Figures()[2 * i].get());
        const auto* fork = dynamic_cast<const CCLC*>(form.Figures()[2 * i + 1].get());
        ASSERT_NE(circle, nullptr) << i;
        ASSERT_NE(fork, nullptr) << i;
        EXPECT_EQ((std::array{circle->x, circle->y, circle->size}),
                  (std::array{points[i].x(), points[i].y(), size}));
        EXPECT_EQ((std::array{fork->x, fork->y, fork->size, fork->length, fork->angle}),
                  (std::array{points[i].x(), points[i].y(), size, length, 30}));
    }

    const std::vector<CanvasCall> calls = reliability::RecordedCalls(form);
    EXPECT_EQ(calls.size(), points.size() * (kCircleCalls + kForkCalls));
    const QImage expected = Expected();
    EXPECT_EQ(Compare(ui.Surface(), expected).pixels, 0)
        << "drawn at the presses: " << Describe(Compare(ui.Surface(), expected));

    // A mark that is no figure: the repaint must erase it and draw the figures again.
    form.Canvas()->Ellipse(w / 4, h / 4, w - w / 4, h - h / 4);
    ASSERT_NE(Compare(ui.Surface(), expected).pixels, 0);

    form.Invalidate();
    const auto start = std::chrono::steady_clock::now();
    ui.Window().Area().repaint();
    const auto took = std::chrono::steady_clock::now() - start;
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(took).count();
    std::cout << "[ MEASURE  ] repaint of " << form.Figures().size() << " figures at size " << size
              << ", length " << length << ": " << micros << " us\n";
    RecordProperty("repaint_us", std::to_string(micros));

    const QImage repainted = ui.Surface();
    EXPECT_EQ(Compare(repainted, expected).pixels, 0)
        << "after the repaint: " << Describe(Compare(repainted, expected));
    // Independently of how the rasterizer fills a box: no call draws outside its own.
    EXPECT_EQ(reliability::StrayPixels(calls, repainted, form.Color(), *form.Canvas()->Pen(),
                                       *form.Canvas()->Brush()),
              0);
    EXPECT_TRUE(ui.boxes.Take().isEmpty());
    EXPECT_EQ(form.Figures().size(), 2 * points.size());
}

std::string Name(int value) {
    return value < 0 ? "minus" + std::to_string(-static_cast<long long>(value))
                     : std::to_string(value);
}

std::string PairName(const testing::TestParamInfo<std::tuple<int, int>>& pair) {
    return "Size_" + Name(std::get<0>(pair.param)) + "_Length_" + Name(std::get<1>(pair.param));
}

INSTANTIATE_TEST_SUITE_P(AllPairs, ExtremeSettingsTest,
                         testing::Combine(testing::ValuesIn(kExtremes),
                                          testing::ValuesIn(kExtremes)),
                         PairName);

} // namespace
