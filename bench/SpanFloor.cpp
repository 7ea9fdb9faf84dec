// Recording what each figure leaves, through the canvas's own damage box, and writing it back.
#include "SpanFloor.h"

#include "PixelCanvas.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <stdexcept>

// Turns figures into a flat list of coloured pixel runs and replays that list with plain stores.
// The constructor draws each figure on a private surface, scans the box the canvas reports as
// changed, stores its runs and wipes the box again. Draw then needs neither figures nor canvas,
// but its target must have the stride and height given at construction, since runs hold offsets
// into that layout.
SpanFloor::SpanFloor(const Shapes& figures, const PixelBuffer& target, std::uint32_t background)
    : background_(background) {
    const std::size_t size =
        static_cast<std::size_t>(target.stride) * static_cast<std::size_t>(target.height);
    // Run::first is 32 bits wide, so every pixel offset has to fit in it.
    if (size > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("the surface is too large for the floor's runs");
    }
    std::vector<std::uint32_t> pixels(size, background);
    PixelCanvas canvas;
    canvas.Attach({pixels.data(), target.width, target.height, target.stride}, DeviceScale());
    // Gives a colour its index in colours_, appending it on first sight: red, blue, red yields 0,
    // 1, 0.
    const auto slot = [this](std::uint32_t colour) {
        const auto found = std::ranges::find(colours_, colour);
        if (found != colours_.end()) {
            return static_cast<std::uint16_t>(found - colours_.begin());
        }
        colours_.push_back(colour);
        return static_cast<std::uint16_t>(colours_.size() - 1);
    };
    for (const auto& figure : figures) {
        figure->Draw(&canvas);
        // The bounding box of what the figure changed.
        const DeviceRect box = canvas.TakeDamage();
        for (int y = box.top; y < box.bottom; ++y) {
            std::uint32_t* row = pixels.data() + static_cast<std::ptrdiff_t>(y) * target.stride;
            for (int x = box.left; x < box.right;) {
                const std::uint32_t colour = row[x];
                int end = x + 1;
                // A run also ends at 65535 pixels, the most its 16-bit length can hold; 70000
                // equal pixels become runs of 65535 and 4465.
                while (end < box.right && row[end] == colour &&
                       end - x < std::numeric_limits<std::uint16_t>::max()) {
                    ++end;
                }
                if (colour != background) {
                    // The offset counts from the first pixel of the surface: with a stride of 100,
                    // column 5 of row 2 is 205.
                    runs_.push_back({static_cast<std::uint32_t>(row + x - pixels.data()),
                                     static_cast<std::uint16_t>(end - x), slot(colour)});
                }
                x = end;
            }
            // Wiping the row lets the next figure start on a clean background, so pixels where
            // figures overlap are recorded for both.
            std::fill(row + box.left, row + box.right, background);
        }
    }
}

void SpanFloor::Draw(const PixelBuffer& target) const {
    // The fill covers whole strides, including any padding beyond the width. Later runs overwrite
    // earlier ones, which keeps the figures' stacking order.
    std::fill_n(target.pixels, target.stride * target.height, background_);
    for (const Run& run : runs_) {
        std::uint32_t* const first = target.pixels + run.first;
        const std::uint32_t colour = colours_[run.colour];
        for (std::uint32_t i = 0; i < run.length; ++i) {
            first[i] = colour;
        }
    }
}
