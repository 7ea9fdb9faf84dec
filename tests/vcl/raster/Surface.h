// A test surface with a guard frame around its pixels, and ways to look at what was drawn.
#pragma once

#include "PixelBuffer.h"

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

inline constexpr std::uint32_t kBackground = 0xFF202020U;
inline constexpr std::uint32_t kPen = 0xFFFF0000U;
inline constexpr std::uint32_t kBrush = 0xFF00FF00U;

// How a failing comparison of damage boxes shows them.
inline void PrintTo(const DeviceRect& rect, std::ostream* out) {
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
         << "}";
}

class Surface {
public:
    Surface(int width, int height);

    // The visible pixels; the frame around them lies outside this view.
    [[nodiscard]] PixelBuffer Buffer();
    // A view of columns left..left+width-1 and rows top..top+height-1 of this surface.
    [[nodiscard]] PixelBuffer View(int left, int top, int width, int height);

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] std::uint32_t At(int x, int y) const;
    void Set(int x, int y, std::uint32_t colour);

    // A surface of the same size holding only this one's window at (left, top); background
    // elsewhere. What a shape clipped to that window must draw.
    [[nodiscard]] Surface Window(int left, int top, int width, int height) const;

    // Whether every pixel of the frame still holds its guard value.
    [[nodiscard]] bool FrameIntact() const;
    // The bounding box of the pixels that differ from the background.
    [[nodiscard]] DeviceRect Changed() const;
    // One line per row: '.' background, '#' pen, 'o' brush, '?' anything else.
    [[nodiscard]] std::string Ascii() const;
    // The pixels of the window at (left, top), as Ascii draws them.
    [[nodiscard]] std::string Ascii(int left, int top, int width, int height) const;

private:
    static constexpr int kFrame = 3;
    static constexpr std::uint32_t kGuard = 0x5EADBEEFU;

    [[nodiscard]] std::size_t Index(int x, int y) const;

    int width_;
    int height_;
    std::ptrdiff_t stride_;
    std::vector<std::uint32_t> pixels_;
};

// Passes when both surfaces hold the same pixels and actual's frame is intact; on failure it
// shows both pictures.
::testing::AssertionResult SamePicture(const Surface& actual, const Surface& expected);
