// A resize keeps the picture it has and draws only the strips it exposes: after any sequence of
// sizes the surface is, pixel for pixel, what a whole repaint at the final size gives.
#include "FormHarness.h"

#include <QSize>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

struct SizeSequence {
    const char* name;
    std::vector<QSize> sizes; // client sizes, one resize and repaint each
};

void PrintTo(const SizeSequence& sequence, std::ostream* out) {
    *out << sequence.name;
}

class ResizeRedrawTest : public testing::TestWithParam<SizeSequence> {
protected:
    // Circles and forks of many sizes over a field larger than any size tried, so that figures
    // cross the strips' borders and lie outside the window until it grows.
    void PlaceFigures() {
        std::mt19937 random(20261224);
        std::uniform_int_distribution<int> x(-50, 2800);
        std::uniform_int_distribution<int> y(-50, 950);
        std::uniform_int_distribution<int> size(1, 240);
        std::uniform_int_distribution<int> length(-300, 300);
        for (int i = 0; i < 400; ++i) {
            form.Edit2->SetText(std::to_string(size(random)));
            form.Edit1->SetText(std::to_string(length(random)));
            const bool fork = i % 3 == 0;
            form.FormMouseDown(&form, fork ? mbRight : mbLeft, {fork ? ssRight : ssLeft}, x(random),
                               y(random));
        }
        FormHarness::Settle();
    }

    void ResizeTo(const QSize& client) {
        ui.Window().resize(client);
        FormHarness::Settle();
    }

    FormHarness ui;
    TForm1& form = *ui.form;
};

TEST_P(ResizeRedrawTest, EverySequenceOfSizesEndsWithTheWholeRepaintsPicture) {
    ResizeTo(GetParam().sizes.front());
    PlaceFigures();
    for (const QSize& size : GetParam().sizes) {
        ResizeTo(size);
    }
    EXPECT_EQ(ui.DifferenceFromWholeRepaint(), "");
    EXPECT_TRUE(ui.boxes.Take().isEmpty());
}

// The screen is 2560 by 1600; the surface is bounded by it in device pixels, so the last case
// steps across that bound at every scale tried.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ResizeRedrawTest,
    testing::Values(
        SizeSequence{"Grow", {{700, 400}, {708, 408}, {716, 416}, {900, 520}}},
        SizeSequence{"Shrink", {{900, 520}, {892, 512}, {600, 300}, {300, 160}}},
        SizeSequence{"ShrinkThenGrowPastTheStart", {{700, 400}, {400, 250}, {1000, 700}}},
        SizeSequence{"OnePixelSteps",
                     {{700, 400}, {701, 400}, {701, 401}, {702, 403}, {700, 399}, {703, 404}}},
        SizeSequence{"WiderThenTaller", {{700, 400}, {1100, 380}, {650, 800}}},
        SizeSequence{"AcrossTheScreenBound",
                     {{1200, 700}, {2500, 800}, {2700, 900}, {2400, 850}, {2800, 950}}}),
    [](const testing::TestParamInfo<SizeSequence>& tested) { return tested.param.name; });

} // namespace
