// The main form on a screen of a fractional device pixel ratio: a surface of the exact device
// size, an even pen, and the surface reaching the screen without resampling.
#include "FormHarness.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The device pixels a client length covers: those whose centres lie inside it.
int DeviceLength(int client, double ratio) {
    return static_cast<int>(std::ceil(client * ratio - 0.5));
}

TEST(FractionalDensityTest, TheSurfaceHasTheDeviceSizeAndTheOutlineOneWidth) {
    FormHarness ui;
    TForm1& form = *ui.form;
    const double ratio = ui.Window().devicePixelRatioF();
    ASSERT_NE(ratio, std::floor(ratio)) << "the screen's ratio is whole";
    const QSize client = ui.Area().size();
    EXPECT_EQ(ui.Surface().size(),
              QSize(DeviceLength(client.width(), ratio), DeviceLength(client.height(), ratio)));

    ui.Press({Qt::LeftButton}, {300, 200}); // the circle in the box (295, 195)-(305, 205)
    const QImage surface = ui.Surface();
    const QRgb background = ColorToPixel(form.Color());
    const int pen = static_cast<int>(std::lround(ratio));
    const int left = DeviceLength(295, ratio);
    const int right = DeviceLength(305, ratio);
    const int top = DeviceLength(195, ratio);
    const int bottom = DeviceLength(205, ratio);
    // The outline is pen pixels deep wherever it is crossed along a row or column: at the
    // middle row and column, and at each row and column between.
    const auto depth = [&](int x, int y, int dx, int dy) {
        while (surface.pixel(x, y) == background) {
            x += dx;
            y += dy;
        }
        int black = 0;
        while (surface.pixel(x, y) == 0xFF000000) {
            ++black;
            x += dx;
            y += dy;
        }
        return surface.pixel(x, y) == 0xFFFFFFFF ? black : -black;
    };
    const int middleRow = (top + bottom) / 2;
    const int middleColumn = (left + right) / 2;
    EXPECT_EQ(depth(left - 3, middleRow, 1, 0), pen);
    EXPECT_EQ(depth(right + 2, middleRow, -1, 0), pen);
    EXPECT_EQ(depth(middleColumn, top - 3, 0, 1), pen);
    EXPECT_EQ(depth(middleColumn, bottom + 2, 0, -1), pen);

    // What reaches the screen is the surface itself, device pixel for device pixel.
    const QRect around(280, 180, 40, 40);
    const QImage shown = ui.Window().grab(around).toImage();
    const QPoint origin(DeviceLength(around.x(), ratio), DeviceLength(around.y(), ratio));
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            differing += shown.pixel(x, y) != surface.pixel(origin + QPoint(x, y)) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0) << "of " << shown.width() << " x " << shown.height();
}

} // namespace
