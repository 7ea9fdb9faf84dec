// The retained picture of a form's client area: device pixels kept between repaints and across
// resizes at one scale, and how much of them holds the whole picture.
#pragma once

#include "DeviceScale.h"
#include "PixelBuffer.h"

#include <cstdint>
#include <memory>
#include <vector>

// A surface's size in device pixels and the scale that client coordinates map to them by.
struct SurfaceFormat {
    int width = 0;
    int height = 0;
    DeviceScale scale;

    [[nodiscard]] bool IsEmpty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const SurfaceFormat&, const SurfaceFormat&) = default;
};

class RetainedSurface {
public:
    [[nodiscard]] bool Made() const { return pixels_ != nullptr; }
    [[nodiscard]] const SurfaceFormat& Format() const { return format_; }
    // The pixels in use, in rows as far apart as the memory is wide; none before it is made.
    [[nodiscard]] PixelBuffer Buffer() const;

    // Makes the surface in format, every pixel background; false when the memory cannot be had.
    bool Make(const SurfaceFormat& format, std::uint32_t background);
    // Brings the surface to format, at its own scale: the pixels the old and new sizes share are
    // kept, in place where format fits the memory the surface has (a shrink keeps its memory for
    // growing again), and the rest is erased to background. False when new memory cannot be
    // had; the surface is then as it was.
    bool Resize(const SurfaceFormat& format, std::uint32_t background);
    void Drop() { pixels_.reset(); }
    // Every pixel of the memory to background, before a repaint of the whole picture.
    void Erase(std::uint32_t background);
    // The pixels of part that lie on the surface to background, before a repaint of them alone.
    void Erase(const DeviceRect& part, std::uint32_t background);

    // The picture is whole again: every figure has been drawn on all of the surface.
    void MarkWhole();
    // The strips that hold no picture yet, right of and below the part that a resize kept.
    [[nodiscard]] std::vector<DeviceRect> Exposed() const;

private:
    std::unique_ptr<std::uint32_t[]> pixels_;
    SurfaceFormat format_;
    int capacityWidth_ = 0;
    int capacityHeight_ = 0;
    // The top-left part that holds the whole picture: all of it after a repaint, what the sizes
    // since then had in common after a resize.
    int wholeWidth_ = 0;
    int wholeHeight_ = 0;
};
