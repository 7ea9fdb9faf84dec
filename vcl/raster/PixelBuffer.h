// A view of 32-bit pixels that the canvas draws into; the layer's only picture of a surface.
#pragma once

#include <cstddef>
#include <cstdint>

// Pixels are 0xAARRGGBB words, row-major; stride is the distance between rows in pixels.
struct PixelBuffer {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
};

// A half-open rectangle of device pixels: columns left..right-1, rows top..bottom-1.
struct DeviceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    [[nodiscard]] bool IsEmpty() const { return right <= left || bottom <= top; }

    friend constexpr bool operator==(const DeviceRect&, const DeviceRect&) = default;
};
