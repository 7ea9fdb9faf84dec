/*
 * Stores a picture inside a border of guard pixels, so that drawing code which strays slightly
 * outside leaves a trace. Buffer and View hand out raw pointers for drawing; afterwards
 * FrameIntact checks the border, while Changed, Ascii and SamePicture examine the visible pixels.
 * Index maps coordinates for both areas, with (0, 0) at the first visible pixel and the frame at
 * negative coordinates or past the far edges.
 */
#include "Surface.h"

#include <algorithm>

// Everything starts as guard, then the visible part becomes background. A 6x3 surface stores 12x9
// pixels. stride_ must stay declared before pixels_, whose size uses it.
Surface::Surface(int width, int height)
    : width_(width), height_(height), stride_(width + 2 * kFrame),
      pixels_(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height + 2 * kFrame),
              kGuard) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Set(x, y, kBackground);
        }
    }
}

// No bounds check: coordinates may reach kFrame pixels outside the surface, no further.
std::size_t Surface::Index(int x, int y) const {
    return static_cast<std::size_t>((y + kFrame) * stride_ + x + kFrame);
}

PixelBuffer Surface::Buffer() {
    return View(0, 0, width_, height_);
}

PixelBuffer Surface::View(int left, int top, int width, int height) {
    // The pointer is valid only while this surface lives, and rows keep the full stride.
    return {pixels_.data() + Index(left, top), width, height, stride_};
}

std::uint32_t Surface::At(int x, int y) const {
    return pixels_[Index(x, y)];
}

void Surface::Set(int x, int y, std::uint32_t colour) {
    pixels_[Index(x, y)] = colour;
}

bool Surface::FrameIntact() const {
    for (int y = -kFrame; y < height_ + kFrame; ++y) {
        for (int x = -kFrame; x < width_ + kFrame; ++x) {
            const bool inside = x >= 0 && x < width_ && y >= 0 && y < height_;
            if (!inside && At(x, y) != kGuard) {
                return false;
            }
        }
    }
    return true;
}

DeviceRect Surface::Changed() const {
    // Starts inside out, so the first changed pixel sets all four sides: (2, 1) alone gives {2, 1,
    // 3, 2}.
    DeviceRect box{width_, height_, 0, 0};
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (At(x, y) != kBackground) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
        }
    }
    return box.IsEmpty() ? DeviceRect{} : box;
}

std::string Surface::Ascii() const {
    return Ascii(0, 0, width_, height_);
}

std::string Surface::Ascii(int left, int top, int width, int height) const {
    std::string text;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const std::uint32_t colour = At(x, y);
            text += colour == kBackground ? '.'
                    : colour == kPen      ? '#'
                    : colour == kBrush    ? 'o'
                                          : '?';
        }
        text += '\n';
    }
    return text;
}

::testing::AssertionResult SamePicture(const Surface& actual, const Surface& expected) {
    if (!actual.FrameIntact()) {
        return ::testing::AssertionFailure() << "a pixel outside the surface was written";
    }
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            // Both surfaces must be the same size, as expected is read at actual's coordinates.
            if (actual.At(x, y) != expected.At(x, y)) {
                return ::testing::AssertionFailure()
                       << "first difference at (" << x << ", " << y << ")\nactual:\n"
                       << actual.Ascii() << "expected:\n"
                       << expected.Ascii();
            }
        }
    }
    return ::testing::AssertionSuccess();
}

Surface Surface::Window(int left, int top, int width, int height) const {
    Surface window(width_, height_);
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            // Pixels keep their coordinates; the window must lie within the surface.
            window.Set(x, y, At(x, y));
        }
    }
    return window;
}
