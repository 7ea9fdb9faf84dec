// The bitmap's pixels, at the device scale of its form's screen, and their PNG encoding.
#include "../TBitmap.h"

#include "../FileReplace.h"
#include "DrawingArea.h"
#include "Exception.h"
#include "Internal.h"
#include "WidgetGeometry.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {

// libpng writes no row longer, and no more rows, than this unless told otherwise.
constexpr int kLargestPngSide = 1000000;

[[noreturn]] void CannotEncode(const QString& reason) {
    throw EInvalidGraphicOperation(
        QCoreApplication::translate("TBitmap", "The picture cannot be encoded as PNG: %1")
            .arg(reason)
            .toStdString());
}

// The device pixels per client pixel of the screen the form is on, as its surface has them.
double ScreenRatio(const TForm* form) {
    if (form != nullptr) {
        return AreaOf(*form).devicePixelRatioF();
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->devicePixelRatio() : 1.0;
}

} // namespace

TBitmap::TBitmap() = default;
TBitmap::TBitmap(const TForm& form) : form_(&form) {}
TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height) {
    const DeviceScale scale = DeviceScale::FromRatio(ScreenRatio(form_));
    width = std::max(width, 1);
    height = std::max(height, 1);
    // At least one device pixel each way, however small the scale.
    const QSize device = DeviceSizeOf(width, height, scale).expandedTo(QSize(1, 1));
    const auto count =
        static_cast<std::size_t>(device.width()) * static_cast<std::size_t>(device.height());
    auto pixels = std::make_unique_for_overwrite<std::uint32_t[]>(count);
    std::fill_n(pixels.get(), count, ColorToPixel(clWhite));
    pixels_ = std::move(pixels);
    width_ = width;
    height_ = height;
    deviceWidth_ = device.width();
    deviceHeight_ = device.height();
    scale_ = scale;
    canvas_.Attach({pixels_.get(), deviceWidth_, deviceHeight_, deviceWidth_}, scale_);
}

String TBitmap::PngData() const {
    if (pixels_ == nullptr) {
        return {};
    }
    QImage image(reinterpret_cast<const uchar*>(pixels_.get()), deviceWidth_, deviceHeight_,
                 static_cast<qsizetype>(deviceWidth_) * 4, QImage::Format_RGB32);
    // 96 dots per inch for each client pixel, as the screen the picture was made for has them.
    const auto dotsPerMetre = static_cast<int>(std::lround(96.0 * scale_.Ratio() / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    if (deviceWidth_ > kLargestPngSide || deviceHeight_ > kLargestPngSide) {
        CannotEncode(QCoreApplication::translate(
                         "TBitmap", "its %1 × %2 pixels exceed the encoder's %3 each way.")
                         .arg(deviceWidth_)
                         .arg(deviceHeight_)
                         .arg(kLargestPngSide));
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    if (!writer.write(image)) {
        CannotEncode(writer.errorString());
    }
    return buffer.data().toStdString();
}

void TBitmap::SaveToFile(const String& FileName) const {
    ReplaceFileContents(FileName, PngData());
}
