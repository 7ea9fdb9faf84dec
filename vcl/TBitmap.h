// A raster picture with a canvas of its own, made for the screen its form is on: its size is in
// client pixels, its pixels are that screen's device pixels, so what the form's canvas draws
// looks the same on it.
#pragma once

#include "PixelCanvas.h"
#include "String.h"
#include "TObject.h"

#include <cstdint>
#include <memory>

class TForm;

class TBitmap : public TObject {
public:
    // A picture at the scale of the primary screen.
    TBitmap();
    // A picture at the scale of the form's client area.
    explicit TBitmap(const TForm& form);
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;
    TBitmap(TBitmap&&) = delete;
    TBitmap& operator=(TBitmap&&) = delete;

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    // A new picture of the size, in the screen's device pixels, filled with white; a failed
    // allocation throws before anything changes.
    void SetSize(int width, int height);

    TCanvas* Canvas() { return &canvas_; }

    // The picture as PNG, the raster format of Linux desktops, with its pixel density recorded.
    [[nodiscard]] String PngData() const;
    // Writes PngData() to the file as the layer writes every file: whole, or not at all.
    void SaveToFile(const String& FileName) const;

private:
    int width_ = 0;
    int height_ = 0;
    int deviceWidth_ = 0;
    int deviceHeight_ = 0;
    const TForm* form_ = nullptr;
    DeviceScale scale_;
    std::unique_ptr<std::uint32_t[]> pixels_;
    PixelCanvas canvas_;
};
