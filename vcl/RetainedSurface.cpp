// The retained surface's memory: made, kept across a resize, erased and given back.
#include "RetainedSurface.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

namespace {

// Not the throwing new: a sanitizer ends the process where that one fails.
std::unique_ptr<std::uint32_t[]> Allocate(int width, int height) {
    // Each side is widened before the multiplication, since 50000 by 50000 pixels would overflow
    // an int. The pixels come uninitialised, so whoever allocates must write every one.
    return std::unique_ptr<std::uint32_t[]>(
        new (std::nothrow)
            std::uint32_t[static_cast<std::size_t>(width) * static_cast<std::size_t>(height)]);
}

} // namespace

PixelBuffer RetainedSurface::Buffer() const {
    return {pixels_.get(), format_.width, format_.height, capacityWidth_};
}

bool RetainedSurface::Make(const SurfaceFormat& format, std::uint32_t background) {
    // The old pixels are freed only once the new allocation has been tried. A failure therefore
    // leaves no surface at all, with format_ still the former one.
    pixels_ = Allocate(format.width, format.height);
    if (pixels_ == nullptr) {
        return false;
    }
    format_ = format;
    capacityWidth_ = format.width;
    capacityHeight_ = format.height;
    Erase(background);
    return true;
}

bool RetainedSurface::Resize(const SurfaceFormat& format, std::uint32_t background) {
    const int width = format.width;
    const int height = format.height;
    const int oldWidth = format_.width;
    const int oldHeight = format_.height;
    // Measured against the memory, not the current size: a surface made at 800x600 and shrunk to
    // 400x300 grows to 700x500 without allocating.
    if (width <= capacityWidth_ && height <= capacityHeight_) {
        // Kept in place: the rows keep their stride, and what the old size did not show is
        // erased, to be drawn by the next repaint.
        const std::ptrdiff_t stride = capacityWidth_;
        for (int y = 0; y < height; ++y) {
            std::uint32_t* row = pixels_.get() + y * stride;
            // From 400x300 to 700x500, row 10 is erased from column 400 and row 300 from column 0.
            // Without this, pixels left from an earlier, larger size would show again.
            std::fill(row + (y < oldHeight ? std::min(oldWidth, width) : 0), row + width,
                      background);
        }
    } else {
        std::unique_ptr<std::uint32_t[]> pixels = Allocate(width, height);
        if (pixels == nullptr) {
            return false;
        }
        const int keptWidth = std::min(width, oldWidth);
        const int keptHeight = std::min(height, oldHeight);
        for (int y = 0; y < height; ++y) {
            std::uint32_t* row = pixels.get() + static_cast<std::ptrdiff_t>(y) * width;
            int from = 0;
            if (y < keptHeight) {
                // The two buffers have different strides: the old rows lie capacityWidth_ apart,
                // the new ones width.
                std::copy_n(pixels_.get() + static_cast<std::ptrdiff_t>(y) * capacityWidth_,
                            keptWidth, row);
                from = keptWidth;
            }
            std::fill(row + from, row + width, background);
        }
        pixels_ = std::move(pixels);
        capacityWidth_ = width;
        capacityHeight_ = height;
    }
    format_ = format;
    // Only ever lowered here: a whole 800x600 narrowed to 500 and widened back stays whole to
    // column 500 only, because the columns beyond were erased.
    wholeWidth_ = std::min(wholeWidth_, width);
    wholeHeight_ = std::min(wholeHeight_, height);
    return true;
}

void RetainedSurface::Erase(std::uint32_t background) {
    if (pixels_ != nullptr) {
        std::fill_n(pixels_.get(),
                    static_cast<std::size_t>(capacityWidth_) *
                        static_cast<std::size_t>(capacityHeight_),
                    background);
    }
}

void RetainedSurface::Erase(const DeviceRect& part, std::uint32_t background) {
    if (pixels_ == nullptr) {
        return;
    }
    const int left = std::max(part.left, 0);
    const int right = std::min(part.right, format_.width);
    const std::ptrdiff_t stride = capacityWidth_;
    for (int y = std::max(part.top, 0); y < std::min(part.bottom, format_.height); ++y) {
        std::uint32_t* row = pixels_.get() + y * stride;
        // A part wholly beside the surface gives left > right, a reversed range that std::fill
        // must not get.
        if (left < right) {
            std::fill(row + left, row + right, background);
        }
    }
}

void RetainedSurface::MarkWhole() {
    // format_ outlives Drop, so its size counts only while there are pixels.
    wholeWidth_ = Made() ? format_.width : 0;
    wholeHeight_ = Made() ? format_.height : 0;
}

std::vector<DeviceRect> RetainedSurface::Exposed() const {
    const int width = format_.width;
    const int height = format_.height;
    std::vector<DeviceRect> strips;
    if (wholeWidth_ < width) {
        strips.push_back({wholeWidth_, 0, width, height});
    }
    if (wholeHeight_ < height) {
        // Stops at wholeWidth_ so that the strips never overlap: 500x300 whole of 800x600 gives
        // {500, 0, 800, 600} and {0, 300, 500, 600}.
        strips.push_back({0, wholeHeight_, wholeWidth_, height});
    }
    return strips;
}
