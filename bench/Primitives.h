// The lines and ellipses that a set of figures hands to its canvas, recorded in order, so that
// other drawing code can be timed on exactly the same work.
#pragma once

#include "Unit1.h"

#include <cstdint>
#include <vector>

struct Primitive {
    enum class Kind : std::uint8_t { Line, Ellipse };
    Kind kind = Kind::Line;
    // A line runs from (x1, y1) up to (x2, y2); an ellipse is inscribed in that box.
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

// The primitives that drawing every figure in turn issues, as FormPaint would issue them.
std::vector<Primitive> RecordPrimitives(const Shapes& shapes);
