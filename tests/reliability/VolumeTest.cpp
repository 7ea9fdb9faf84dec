// A million figures (fewer in the sanitizer build) placed through the form's press handler, a
// repaint of them all, then the clear button: what a figure costs in memory, that the clear
// keeps every one for undo and gives them all back when memory runs short, and that the next
// press is drawn at once.
#include "FormHarness.h"
#include "HeapInUse.h"
#include "PressAt.h"
#include "SurfaceExpectation.h"

#include <chrono>
#include <cstddef>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

namespace {

// FORKDRAW_VOLUME_FIGURES comes from the build: a million, or fewer where sanitizers slow it.
constexpr int kFigures = FORKDRAW_VOLUME_FIGURES;
// Every this many figures one arrives as a real mouse event rather than a call of the handler.
constexpr int kEventEvery = 1000;
// Every this many the event loop runs and paints what the presses damaged. Each press damages
// its own small rectangle and a paint copies each rectangle apart, so a paint after every
// press, as a user's pace gives, would make the test ten times slower.
constexpr int kPaintEvery = 65536;
// What Qt may allocate for itself while painting and dispatching, apart from the figures.
constexpr std::size_t kQtSlack = std::size_t{256} * 1024;

using Clock = std::chrono::steady_clock;

long long Millis(Clock::duration took) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
}

class VolumeTest : public testing::Test {
protected:
    FormHarness ui;
    TForm1& form = *ui.form;

    [[nodiscard]] QImage Expected() const {
        return reliability::Redrawn(form, ui.Surface(), form.Color(), *form.Canvas()->Pen(),
                                    *form.Canvas()->Brush());
    }
    [[nodiscard]] QImage Blank() const {
        QImage blank(ui.Surface());
        blank.fill(ColorToPixel(form.Color()));
        return blank;
    }
};

TEST_F(VolumeTest, PlacingRepaintingAndClearingManyFiguresKeepsNoneAndStaysResponsive) {
    // Qt's lazily made parts (the paint engine, the backing store) exist before the baseline.
    ui.Press({Qt::LeftButton}, {300, 200});
    form.BitBtn1->Click();
    FormHarness::Settle();
    ASSERT_TRUE(form.Figures().empty());

    const int w = form.ClientWidth();
    const int h = form.ClientHeight();
    const std::size_t baseline = HeapInUse();
    const auto placing = Clock::now();
    for (int i = 0; i < kFigures; ++i) {
        // Spread over the drawing, to the right of the controls' column; every fourth a fork.
        const int x = 140 + (i * 7) % (w - 140);
        const int y = (i * 13) % h;
        const bool fork = i % 4 == 3;
        if (i % kEventEvery == 0) {
            PressAt(ui.Area(), fork ? Qt::RightButton : Qt::LeftButton, {x, y});
        } else {
            form.FormMouseDown(&form, fork ? mbRight : mbLeft,
                               fork ? TShiftState{ssRight} : TShiftState{ssLeft}, x, y);
        }
        if (i % kPaintEvery == kPaintEvery - 1) {
            QCoreApplication::processEvents();
        }
    }
    FormHarness::Settle();
    const auto placed = Clock::now() - placing;
    ASSERT_EQ(form.Figures().size(), static_cast<std::size_t>(kFigures));
    const std::size_t inUse = HeapInUse();
    // The list's own part: a pointer per figure, in blocks.
    const std::size_t listBytes = form.Figures().size() * sizeof(Shapes::value_type);
    const double perFigure = static_cast<double>(inUse - baseline) / kFigures;
    std::cout << "[ MEASURE  ] " << kFigures << " figures placed in " << Millis(placed) << " ms; "
              << perFigure << " bytes each, of which " << static_cast<double>(listBytes) / kFigures
              << " are the list's\n";
    RecordProperty("bytes_per_figure", std::to_string(perFigure));
    // A circle is a 24-byte object and a fork a 32-byte one, each behind an 8-byte pointer in
    // a list of blocks; anything near a hundred bytes would be a figure holding
    // more than its settings.
    EXPECT_LT(perFigure, 100.0);

    form.Invalidate();
    const auto painting = Clock::now();
    ui.Window().Area().repaint();
    const auto painted = Clock::now() - painting;
    std::cout << "[ MEASURE  ] repaint of " << kFigures << " figures: " << Millis(painted)
              << " ms\n";
    EXPECT_EQ(reliability::Compare(ui.Surface(), Expected()).pixels, 0);

    form.BitBtn1->Click();
    EXPECT_TRUE(form.Figures().empty());
    FormHarness::Settle();
    EXPECT_EQ(reliability::Compare(ui.Surface(), Blank()).pixels, 0);
    // Undo brings back every figure the clear took, as they were; redo clears again.
    ui.Key(form.Edit1, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(form.Figures().size(), static_cast<std::size_t>(kFigures));
    EXPECT_EQ(reliability::Compare(ui.Surface(), Expected()).pixels, 0);
    ui.Key(form.Edit1, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(form.Figures().empty());
    EXPECT_GE(HeapInUse(), inUse - listBytes) << "the clear that undo can bring back is not held";

    // Short of memory, the cleared drawings are given back, the oldest first: the one figure
    // cleared before the baseline, then the million. Nothing of them stays, and undo has
    // nothing left to bring back. The list may keep its spine for the figures to come.
    Application->OnLowMemory(Application);
    Application->OnLowMemory(Application);
    ui.Key(form.Edit1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(form.Figures().empty());
    const std::size_t cleared = HeapInUse();
    EXPECT_LE(cleared, baseline + listBytes + kQtSlack)
        << "after the clear " << cleared - baseline << " bytes are still held, the list's "
        << listBytes;
    std::cout << "[ MEASURE  ] after the clear: " << static_cast<long long>(cleared - baseline)
              << " bytes above the baseline\n";
    EXPECT_EQ(reliability::Compare(ui.Surface(), Blank()).pixels, 0);

    const auto answering = Clock::now();
    ui.Press({Qt::LeftButton}, {400, 200});
    const auto answered = Clock::now() - answering;
    std::cout << "[ MEASURE  ] the press after the clear: "
              << std::chrono::duration_cast<std::chrono::microseconds>(answered).count() << " us\n";
    ASSERT_EQ(form.Figures().size(), 1U);
    EXPECT_EQ(reliability::Compare(ui.Surface(), Expected()).pixels, 0);
    EXPECT_NE(reliability::Compare(ui.Surface(), Blank()).pixels, 0);
    EXPECT_TRUE(ui.boxes.Take().isEmpty());
}

} // namespace
