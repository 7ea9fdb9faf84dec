// The span floor: every pixel a repaint leaves, written once per figure at the speed of plain
// stores. Each figure is drawn alone once, on the form's colour, and what it left is kept as
// runs of one colour on one row; a repaint of the floor writes those runs, figure by figure.
#pragma once

#include "PixelBuffer.h"
#include "Unit1.h"

#include <cstdint>
#include <vector>

class SpanFloor {
public:
    // Records the figures as the canvas draws them on a surface of target's size, at scale 1.
    SpanFloor(const Shapes& figures, const PixelBuffer& target, std::uint32_t background);

    // Erases target to the background and writes every recorded run in order.
    void Draw(const PixelBuffer& target) const;

    [[nodiscard]] std::size_t Runs() const { return runs_.size(); }

private:
    // Columns first..first+length-1 of the surface taken as one row of rows × stride pixels.
    struct Run {
        std::uint32_t first;
        std::uint16_t length;
        std::uint16_t colour; // an index into colours_
    };
    std::vector<Run> runs_;
    std::vector<std::uint32_t> colours_;
    std::uint32_t background_;
};
