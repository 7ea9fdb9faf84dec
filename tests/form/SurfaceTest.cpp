// The retained surface's life: made when first drawn on, bounded by the screen, a surface that
// cannot be had leaving the window showing its colour with the error shown once, and a paint
// that fails part way drawn whole by the next.
#include "Exception.h"
#include "FormHarness.h"

#include <QScreen>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <utility>

namespace {

constexpr QRgb black = 0xFF000000;

class SurfaceTest : public testing::Test {
protected:
    FormHarness ui;
    TForm1& form = *ui.form;

    [[nodiscard]] QRgb Background() const { return ColorToPixel(form.Color()); }
    [[nodiscard]] bool Made() const { return HasSurface(*ui.form); }

    void Resize(QSize size) const {
        ui.Window().resize(size);
        FormHarness::Settle();
    }

    // The client area as the screen shows it.
    [[nodiscard]] QImage Shown(const QRect& part) const { return ui.Window().grab(part).toImage(); }

    // Pixels of picture that are not the form's colour.
    [[nodiscard]] int Painted(const QImage& picture) const {
        int painted = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                painted += picture.pixel(x, y) != Background() ? 1 : 0;
            }
        }
        return painted;
    }
};

TEST_F(SurfaceTest, IsMadeWhenFirstDrawnOnAtTheClientSize) {
    // Shown, repainted and resized (as a window manager's frame does), but never drawn on.
    EXPECT_FALSE(Made());
    Resize({650, 350});
    form.Invalidate();
    FormHarness::Settle();
    static_cast<void>(form.Canvas()->Pen()); // the canvas is at hand, but nothing drew yet
    EXPECT_FALSE(Made());
    EXPECT_EQ(Painted(Shown(QRect(136, 0, 400, 300))), 0);
    EXPECT_EQ(ui.Surface().size(), ui.Area().size()); // what the form tier reads all the same

    ui.Press({Qt::LeftButton}, {300, 200});
    ASSERT_TRUE(Made());
    EXPECT_EQ(ui.Surface().size(), QSize(650, 350));
    EXPECT_EQ(ui.Surface().pixel(295, 200), black);
    EXPECT_EQ(Shown(QRect(295, 200, 1, 1)).pixel(0, 0), black);

    // A new size makes it again, with the figure drawn on it.
    Resize({700, 420});
    EXPECT_EQ(ui.Surface().size(), QSize(700, 420));
    EXPECT_EQ(ui.Surface().pixel(295, 200), black);
    EXPECT_EQ(Shown(QRect(295, 200, 1, 1)).pixel(0, 0), black);
}

// The offscreen screen of these tests is 2560 x 1600.
TEST_F(SurfaceTest, IsNeverLargerThanTheScreen) {
    const QSize screen = ui.Window().screen()->virtualSize();
    ASSERT_EQ(screen, QSize(2560, 1600));
    // A window made larger than the screen, as a user or window manager may.
    Resize({3000, 2000});
    ASSERT_EQ(ui.Window().size(), QSize(3000, 2000));
    ui.Press({Qt::LeftButton}, {300, 200});
    EXPECT_EQ(ui.Surface().size(), screen);
    EXPECT_EQ(ui.Surface().pixel(295, 200), black);
    // Beyond the bound the form's colour shows, figures or not.
    // Circles across the bottom and right edges of the bound: the part within it is drawn.
    ui.Press({Qt::LeftButton}, {600, 1598});
    ui.Press({Qt::LeftButton}, {2558, 300});
    EXPECT_EQ(Painted(Shown(QRect(550, 1600, 100, 20))), 0);
    EXPECT_EQ(Painted(Shown(QRect(2560, 250, 100, 100))), 0);
    EXPECT_NE(Painted(Shown(QRect(550, 1590, 100, 10))), 0);
    EXPECT_NE(Painted(Shown(QRect(2550, 250, 10, 100))), 0);

    // A form asking for a million pixels gets a window of the screen's size.
    form.SetBounds(0, 0, 696, 1000000);
    FormHarness::Settle();
    EXPECT_EQ(form.Height(), 1600);
    ui.Press({Qt::LeftButton}, {300, 200});
    EXPECT_LE(ui.Surface().height(), 1600);
    EXPECT_EQ(ui.Surface().pixel(295, 200), black);
}

// Bytes of address space in use, from the kernel's own count; unused where the sanitizer
// skips the one test that needs it.
[[maybe_unused]] std::size_t AddressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmSize:", 0) == 0) {
            return std::stoull(line.substr(7)) * 1024;
        }
    }
    return 0;
}

TEST_F(SurfaceTest, ASurfaceThatCannotBeHadShowsTheErrorOnceAndTheBackground) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator reserves the address space a limit would bound";
#else
    Resize({2000, 1200}); // a surface of about 9 MiB
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &before), 0);
    // A margin of 1 MiB for what drawing needs besides the surface.
    rlimit tight = before;
    tight.rlim_cur = AddressSpaceInUse() + (std::size_t{1} << 20);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
    form.Canvas()->Ellipse(100, 100, 200, 200);
    const bool madeUnderTheLimit = Made();
    ASSERT_EQ(setrlimit(RLIMIT_AS, &before), 0);
    ASSERT_FALSE(madeUnderTheLimit);

    FormHarness::Settle();
    EXPECT_EQ(ui.boxes.Take(), QStringList{"Out of memory: the last action was not completed."});
    EXPECT_EQ(Painted(Shown(QRect(136, 0, 800, 600))), 0);
    // Drawing goes on at the same size without asking again, so the box is not shown again.
    ui.Press({Qt::LeftButton}, {300, 200});
    ui.Press({Qt::RightButton}, {500, 300});
    EXPECT_FALSE(Made());
    EXPECT_TRUE(ui.boxes.Take().isEmpty());
    EXPECT_EQ(form.Figures().size(), 2U);

    // Memory is back: the next new size has its surface, and every figure is on it.
    Resize({1900, 1100});
    EXPECT_TRUE(Made());
    EXPECT_EQ(ui.Surface().pixel(295, 200), black);
    EXPECT_EQ(Shown(QRect(295, 200, 1, 1)).pixel(0, 0), black);
    EXPECT_TRUE(ui.boxes.Take().isEmpty());
#endif
}

// A paint that stops part way, whatever it was asked for, leaves the picture to be drawn whole by
// the next paint once the form does something more: here it asks for a part that holds neither
// circle.
TEST(FailedPaintTest, IsDrawnWholeByTheNextPaint) {
    enum class Asked : std::uint8_t { Whole, Part, Strips };
    struct Case {
        Asked asked;
        const char* name;
    };
    for (const auto& [asked, name] :
         {Case{Asked::Whole, "Invalidate"}, Case{Asked::Part, "InvalidateRect"},
          Case{Asked::Strips, "a resize"}}) {
        SCOPED_TRACE(name);
        ErrorBoxWatcher boxes;
        TForm form(Application);
        WindowOf(form).resize(asked == Asked::Strips ? 200 : 300, 100);
        bool failOnce = false;
        // The second circle lies beyond the first size, in the strip a resize exposes.
        form.OnPaint = [&form, &failOnce](TObject*) {
            form.Canvas()->Ellipse(10, 10, 30, 30);
            if (std::exchange(failOnce, false)) {
                throw Exception("the paint failed");
            }
            form.Canvas()->Ellipse(250, 10, 270, 30);
        };
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&WindowOf(form)));
        FormHarness::Settle();

        failOnce = true;
        switch (asked) {
        case Asked::Whole:
            form.Invalidate();
            break;
        case Asked::Part:
            form.InvalidateRect(TRect(0, 0, 300, 100));
            break;
        case Asked::Strips:
            WindowOf(form).resize(300, 100);
            break;
        }
        FormHarness::Settle();
        ASSERT_FALSE(failOnce) << "the paint was not asked for";
        EXPECT_EQ(boxes.Take(), QStringList{"the paint failed"});

        form.InvalidateRect(TRect(100, 60, 110, 70));
        FormHarness::Settle();
        const QImage kept = SurfaceOf(form);
        form.Invalidate();
        FormHarness::Settle();
        const QImage whole = SurfaceOf(form);
        ASSERT_EQ(whole.size(), QSize(300, 100));
        ASSERT_EQ(whole.pixel(260, 20), 0xFFFFFFFF); // the second circle's fill
        ASSERT_EQ(kept.size(), whole.size());
        EXPECT_EQ(kept.pixel(260, 20), whole.pixel(260, 20)) << "the second circle is missing";
        EXPECT_EQ(kept, whole);
    }
}

// A paint of a part given in layers that cannot be finished so, here since one layer holds more
// calls than the canvas keeps, is drawn again whole in order before it is shown.
TEST(LayeredPaintTest, CutShortIsDrawnWholeAtOnce) {
    ErrorBoxWatcher boxes;
    TForm form(Application);
    WindowOf(form).resize(300, 100);
    int paints = 0;
    bool cutShort = false;
    // Many small circles under a red band across them.
    const auto circles = [&form] {
        form.Canvas()->Brush()->Color = clWhite;
        for (int i = 0; i < 70000; ++i) {
            const int x = 100 + i % 40;
            form.Canvas()->Ellipse(x, 40, x + 6, 46);
        }
    };
    const auto band = [&form] {
        form.Canvas()->Brush()->Color = TColor{0x0000FF}; // red
        form.Canvas()->FillRect(TRect(100, 42, 150, 44));
    };
    form.OnPaint = [&](TObject*) {
        ++paints;
        TCanvas* const canvas = form.Canvas();
        if (!canvas->LayersLastFirst()) {
            circles();
            band();
            return;
        }
        if (canvas->BeginLayer(TRect(100, 42, 150, 44))) {
            band();
        }
        if (canvas->BeginLayer(TRect(100, 40, 146, 46))) {
            circles();
        }
        cutShort = !canvas->BeginLayer(TRect(0, 0, 1, 1));
    };
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&WindowOf(form)));
    FormHarness::Settle();

    paints = 0;
    form.InvalidateRect(TRect(90, 30, 160, 60));
    FormHarness::Settle();
    EXPECT_TRUE(cutShort);
    EXPECT_EQ(paints, 2) << "the part, then the whole";
    const QImage mended = SurfaceOf(form);
    form.Invalidate();
    FormHarness::Settle();
    const QImage whole = SurfaceOf(form);
    ASSERT_EQ(whole.pixel(120, 42), 0xFFFF0000); // the band over the circles
    ASSERT_EQ(whole.pixel(103, 40), 0xFF000000); // a circle's outline beside it
    EXPECT_EQ(mended, whole);
    EXPECT_TRUE(boxes.Take().isEmpty());
}

} // namespace
