// The figures' geometry from their formulas, and the pixel checks of circles and forks.
#include "FigureChecks.h"

#include <array>
#include <cmath>

namespace {

using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;

// A place where the circle check samples one side. The outline pixel must be black, and the inside
// pixel is a spare start for the flood of the fill; name goes into the failure message.
struct Side {
    const char* name;
    Point outline; // the outermost pixel of the ellipse on this side, in the middle
    Point inside;  // the fill pixel next to it
};

} // namespace

// FromCorners leaves out its right and bottom edge, so size 10 at (400, 200) gives r = 5 and
// columns 395..404, rows 195..204. An odd size loses its half: 11 gives the same box as 10.
Rect CircleBox(Point centre, int size) {
    const int r = size / 2;
    return Rect::FromCorners(centre.x - r, centre.y - r, centre.x + r, centre.y + r);
}

ForkShape ShapeOf(const Fork& fork) {
    // The program's own order of operations and its 3.14, so that the arms end on the same
    // pixels: a half-angle of 15 degrees.
    const double h = 30 * 0.5 / 180 * 3.14;
    // The anchor is added before the cast and dx is cut on its own, so the rounding must stay as
    // it is. An anchor at (100, 50) with length 10 gives endY = 59 (59.66 cut) and dx = 2 (2.59
    // cut), and so arms in columns 98..102, rows 50..59.
    const int endY =
        static_cast<int>(std::cos(h) * static_cast<double>(fork.length) + fork.anchor.y);
    const int dx = static_cast<int>(std::sin(h) * static_cast<double>(fork.length));
    const Point a = fork.anchor;
    return {Rect::FromCorners(a.x - dx, a.y, a.x + dx + 1, endY + 1),
            CircleBox({a.x + dx, endY}, fork.size), CircleBox({a.x - dx, endY}, fork.size)};
}

std::vector<Rect> Extent(const Circle& circle) {
    return {CircleBox(circle.centre, circle.size)};
}

// Three separate boxes, not their union, so that a stray pixel between the arms and the circles
// still counts as outside the figure.
std::vector<Rect> Extent(const Fork& fork) {
    const ForkShape shape = ShapeOf(fork);
    return {shape.arms, shape.firstCircle, shape.lastCircle};
}

AssertionResult HasCircle(const Picture& picture, const Rect& box, std::optional<Rect> over) {
    if (!picture.Area().Contains(box)) {
        return AssertionFailure() << "the circle " << box << " lies outside the picture";
    }
    // With the box 395..404 this is column 400, the press point again, and fill is 396..403: the
    // box less one pixel of outline on each side.
    const Point c{box.x + box.width / 2, box.y + box.height / 2};
    const Rect fill = Rect::FromCorners(box.x + 1, box.y + 1, box.Right() - 1, box.Bottom() - 1);
    const std::array<Side, 4> sides{
        Side{"left", {box.x, c.y}, {box.x + 1, c.y}},
        Side{"right", {box.Right() - 1, c.y}, {box.Right() - 2, c.y}},
        Side{"top", {c.x, box.y}, {c.x, box.y + 1}},
        Side{"bottom", {c.x, box.Bottom() - 1}, {c.x, box.Bottom() - 2}},
    };
    // Tells whether a point is clear of the later figure. It goes by that figure's whole box, so
    // the corners outside its ellipse count as covered too.
    const auto inView = [&](Point p) { return !over || !over->Contains(p); };

    for (const Side& side : sides) {
        if (inView(side.outline) && picture.At(side.outline) != black) {
            return AssertionFailure()
                   << "the " << side.name << " of the outline of " << box << " at " << side.outline
                   << " is " << Colour{picture.At(side.outline)} << ", not black";
        }
    }
    // The flood starts in the centre unless that is covered, then at the first side whose inside
    // pixel is in view. For a fork at (100, 50) of size and length 10, the circle at +dx has its
    // centre (102, 59) under the other's box, columns 93..102; only the right side is open, so the
    // flood starts at (105, 59).
    Point start = c;
    if (!inView(c)) {
        const Side* open = nullptr;
        for (const Side& side : sides) {
            if (open == nullptr && inView(side.inside)) {
                open = &side;
            }
        }
        if (open == nullptr) {
            return AssertionFailure() << "nothing of the circle " << box << " is in view";
        }
        start = open->inside;
    }
    const auto isWhite = [](Pixel p) { return p == white; };
    const Rect flood = picture.Flood(start, isWhite);
    // Uncovered, the white area must fill its box exactly. A fork's circles of size 10 stand apart
    // from length 20 on, where dx is 5.
    if (!over || over->Intersected(box).Empty()) {
        if (flood != fill) {
            return AssertionFailure() << "the white fill of " << box << " from " << start
                                      << " covers " << flood << ", not " << fill;
        }
        return AssertionSuccess();
    }
    // Partly covered, the fill has no exact box to compare with: it must be there, stay within the
    // full one and reach each side whose outline is in view.
    if (flood.Empty() || !fill.Contains(flood)) {
        return AssertionFailure() << "the white fill of " << box << " from " << start << " covers "
                                  << flood << ", which is not inside " << fill;
    }
    // In the order of sides, as the loop below pairs the two by index.
    const std::array<bool, 4> reaches{flood.x == fill.x, flood.Right() == fill.Right(),
                                      flood.y == fill.y, flood.Bottom() == fill.Bottom()};
    for (std::size_t i = 0; i < sides.size(); ++i) {
        if (inView(sides.at(i).outline) && !reaches.at(i)) {
            return AssertionFailure() << "the white fill of " << box << " covers " << flood
                                      << ", short of the " << sides.at(i).name << " of " << fill;
        }
    }
    return AssertionSuccess();
}

AssertionResult HasCircle(const Picture& picture, const Circle& circle) {
    return HasCircle(picture, CircleBox(circle.centre, circle.size));
}

// The circle at -dx is checked whole because it is drawn last; the one at +dx is then checked with
// that box as its cover.
AssertionResult HasFork(const Picture& picture, const Fork& fork, Pixel background) {
    const ForkShape shape = ShapeOf(fork);
    if (!picture.Area().Contains(shape.arms.United(shape.firstCircle).United(shape.lastCircle))) {
        return AssertionFailure() << "the fork at " << fork.anchor << " lies outside the picture";
    }
    if (picture.At(fork.anchor) != black) {
        return AssertionFailure() << "the arms do not start at " << fork.anchor << ": it is "
                                  << Colour{picture.At(fork.anchor)};
    }
    if (AssertionResult last = HasCircle(picture, shape.lastCircle); !last) {
        return AssertionFailure() << "the fork's circle at -dx: " << last.message();
    }
    if (AssertionResult first = HasCircle(picture, shape.firstCircle, shape.lastCircle); !first) {
        return AssertionFailure() << "the fork's circle at +dx: " << first.message();
    }
    // Arms and circles are one connected figure, from the press point down to the circles.
    const Rect expected =
        shape.firstCircle.United(shape.lastCircle).United({fork.anchor.x, fork.anchor.y, 1, 1});
    // Everything but background counts, the white fills included, so another figure touching the
    // fork would widen the box and fail the check.
    const Rect drawn = picture.Flood(
        fork.anchor, [background](Pixel p) { return p != background; }, Connectivity::Eight);
    if (drawn != expected) {
        return AssertionFailure() << "the fork at " << fork.anchor << " covers " << drawn
                                  << ", not " << expected;
    }
    return AssertionSuccess();
}

AssertionResult AllBackground(const Picture& picture, const Rect& region, Pixel background,
                              const std::vector<Rect>& holes) {
    if (const auto other = picture.FirstOther(region, background, holes)) {
        return AssertionFailure() << "the pixel at " << *other << " is "
                                  << Colour{picture.At(*other)} << ", not the background "
                                  << Colour{background};
    }
    return AssertionSuccess();
}
