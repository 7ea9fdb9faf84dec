// A picture wider than a PNG can be, on a screen wide enough to hold it: the bitmap says why it
// cannot be encoded, and a copy that failed on it leaves the clipboard working.
#include "Exception.h"
#include "Raises.h"
#include "TBitmap.h"
#include "TClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int kTooWide = 1100000;

std::unique_ptr<TBitmap> Bitmap(int width, int height) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    return bitmap;
}

TEST(UnencodablePictureTest, APictureTooWideForPngSaysSo) {
    const std::unique_ptr<TBitmap> wide = Bitmap(kTooWide, 1);
    EXPECT_TRUE(Raises<EInvalidGraphicOperation>(
        [&] { static_cast<void>(wide->PngData()); },
        "The picture cannot be encoded as PNG: its 1100000 × 1 pixels exceed the encoder's "
        "1000000 each way."));
}

TEST(UnencodablePictureTest, ACopyThatFailedLeavesTheNextCopyWorking) {
    QGuiApplication::clipboard()->clear();
    const std::unique_ptr<TBitmap> wide = Bitmap(kTooWide, 1);
    // As the form copies: opened for several formats, and closed after them.
    Clipboard()->Open();
    EXPECT_THROW(Clipboard()->Assign(wide.get()), EInvalidGraphicOperation);
    const QMimeData* before = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(before == nullptr || !before->hasFormat(QStringLiteral("image/png")));

    const std::unique_ptr<TBitmap> small = Bitmap(20, 10);
    Clipboard()->Assign(small.get());
    const QMimeData* after = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->hasFormat(QStringLiteral("image/png"))) << "the clipboard stayed open";
}

} // namespace
