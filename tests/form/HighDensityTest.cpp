// The main form on a screen of device pixel ratio 2: logical layout, sharp doubled figures.
#include "FormHarness.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

TEST(HighDensityTest, SurfaceIsAtDeviceResolutionAndACircleIsTwiceAsWide) {
    FormHarness ui;
    TForm1& form = *ui.form;
    ASSERT_EQ(ui.Window().devicePixelRatio(), 2);
    EXPECT_EQ(ui.Surface().size(), ui.Window().size() * 2);
    EXPECT_EQ((std::array{form.Edit2->Left(), form.Edit2->Top(), form.Edit2->Width()}),
              (std::array{8, 24, 121}));

    const QRgb background = ColorToPixel(form.Color());
    ui.Press({Qt::LeftButton}, {300, 200});
    const QImage surface = ui.Surface();
    int across = 0;
    for (int x = 0; x < surface.width(); ++x) {
        across += surface.pixel(x, 400) != background ? 1 : 0;
    }
    EXPECT_EQ(across, 20);                          // ten client pixels at ratio 1
    EXPECT_EQ(surface.pixel(590, 400), 0xFF000000); // a pen two device pixels wide
    EXPECT_EQ(surface.pixel(591, 400), 0xFF000000);
    EXPECT_EQ(surface.pixel(592, 400), 0xFFFFFFFF);

    // What reaches the screen is the surface itself: no colour between black, white and the
    // background, as scaling a half-size picture up would make.
    const QImage shown = ui.Window().grab(QRect(280, 180, 40, 40)).toImage();
    ASSERT_EQ(shown.size(), QSize(80, 80));
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            EXPECT_EQ(shown.pixel(x, y), surface.pixel(560 + x, 360 + y)) << x << ',' << y;
        }
    }
}

// The picture a user keeps is the surface's own device pixels, with the density recorded: twice
// the client size at a ratio of 2, at 192 dots per inch.
TEST(HighDensityTest, TheCopiedPictureHasTheSurfacesDevicePixels) {
    FormHarness ui;
    ui.Press({Qt::LeftButton}, {300, 200});
    ui.Key(ui.form->Edit1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    const QImage image = QImage::fromData(copied->data(QStringLiteral("image/png")), "PNG");
    EXPECT_EQ(image.size(), ui.Window().size() * 2);
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32),
              ui.Surface().convertToFormat(QImage::Format_RGB32));
    EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 192, 0.5);
    EXPECT_NEAR(image.dotsPerMeterY() * 0.0254, 192, 0.5);
}

} // namespace
