// Where the figures' pixels must be on the screen, and checks of a picture against that.
#pragma once

#include "Picture.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <vector>

// A circle of the given size centred on the press point.
struct Circle {
    Point centre;
    int size = 10;
};

// The forked figure: two arms hanging from the press point, each ending in a circle.
struct Fork {
    Point anchor;
    int size = 10;
    int length = 10;
};

// The box of a circle's Ellipse call: columns cx-r..cx+r-1 and rows cy-r..cy+r-1.
[[nodiscard]] Rect CircleBox(Point centre, int size);

struct ForkShape {
    Rect arms;        // the pixels both arms may touch
    Rect firstCircle; // at +dx, drawn first
    Rect lastCircle;  // at -dx, drawn over the first where they overlap
};
[[nodiscard]] ForkShape ShapeOf(const Fork& fork);

// Where a figure may put pixels, for checking that nothing lies outside.
[[nodiscard]] std::vector<Rect> Extent(const Circle& circle);
[[nodiscard]] std::vector<Rect> Extent(const Fork& fork);

// An outline of black with the white fill inside exactly where the box says. Where another
// figure's box covers part of it (over), only the sides left in view are checked.
[[nodiscard]] testing::AssertionResult HasCircle(const Picture& picture, const Rect& box,
                                                 std::optional<Rect> over = std::nullopt);
[[nodiscard]] testing::AssertionResult HasCircle(const Picture& picture, const Circle& circle);
// Both end circles where the figure's formulas put them, joined to the press point by arms.
[[nodiscard]] testing::AssertionResult HasFork(const Picture& picture, const Fork& fork,
                                               Pixel background);
// Every pixel of region is background, apart from those inside holes.
[[nodiscard]] testing::AssertionResult AllBackground(const Picture& picture, const Rect& region,
                                                     Pixel background,
                                                     const std::vector<Rect>& holes = {});
