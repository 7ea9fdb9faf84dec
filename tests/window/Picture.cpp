// Flood fills, bounding boxes and uniform regions over a grabbed picture.
#include "Picture.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iomanip>
#include <stdexcept>

namespace {

// Channels come back as int, so that a difference such as blue minus red in IsHighlight can go
// negative; on unsigned pixels it would wrap to a huge value.
int Red(Pixel p) {
    return static_cast<int>((p >> 16U) & 0xFFU);
}
int Green(Pixel p) {
    return static_cast<int>((p >> 8U) & 0xFFU);
}
int Blue(Pixel p) {
    return static_cast<int>(p & 0xFFU);
}

} // namespace

bool IsDark(Pixel pixel) {
    // The brightest channel decides, so a strong pure colour is not dark: 0x0000FF gives 255,
    // while 0x636363 gives 99 and counts as dark, 0x646464 gives 100 and does not.
    return std::max({Red(pixel), Green(pixel), Blue(pixel)}) < 100;
}

bool IsHighlight(Pixel pixel) {
    // Black, white and greys have equal channels and give 0. For 0x3080C0 it is 192 - 48 = 144, a
    // highlight.
    return Blue(pixel) - Red(pixel) > 60;
}

Rect Rect::Intersected(const Rect& r) const {
    const int left = std::max(x, r.x);
    const int top = std::max(y, r.y);
    const int right = std::min(Right(), r.Right());
    const int bottom = std::min(Bottom(), r.Bottom());
    // Rectangles that only touch share no pixel: columns 0..9 and 10..19 give left 10 and right
    // 10. The result is then the all-zero Rect, so that any two empty intersections compare equal,
    // which SameIn relies on.
    if (right <= left || bottom <= top) {
        return {};
    }
    return FromCorners(left, top, right, bottom);
}

Rect Rect::United(const Rect& r) const {
    // An empty side is left out, not merged, or its corner would stretch the box. That lets
    // BoundsOf start from a default Rect: joined with {5, 7, 1, 1} it gives just that pixel, not
    // {0, 0, 6, 8}.
    if (Empty()) {
        return r;
    }
    if (r.Empty()) {
        return *this;
    }
    return FromCorners(std::min(x, r.x), std::min(y, r.y), std::max(Right(), r.Right()),
                       std::max(Bottom(), r.Bottom()));
}

Picture::Picture(Rect area, std::vector<Pixel> pixels) : area_(area), pixels_(std::move(pixels)) {
    // Checks the member, as the parameter has already been moved from. The index arithmetic in At
    // and Flood relies on this size.
    if (pixels_.size() !=
        static_cast<std::size_t>(area_.width) * static_cast<std::size_t>(area_.height)) {
        throw std::invalid_argument("a picture needs one pixel for each point of its area");
    }
}

Pixel Picture::At(Point p) const {
    if (!area_.Contains(p)) {
        throw std::out_of_range("a point outside the picture");
    }
    // Points are in the caller's coordinates, the vector starts at the area's corner. With an area
    // at (10, 20) of width 5, point (12, 21) is column 2 of row 1, so index 7.
    const auto column = static_cast<std::size_t>(p.x - area_.x);
    const auto row = static_cast<std::size_t>(p.y - area_.y);
    return pixels_[row * static_cast<std::size_t>(area_.width) + column];
}

Rect Picture::Flood(Point start, const std::function<bool(Pixel)>& matches,
                    Connectivity connectivity) const {
    // Contains has to come first, because At throws for a point outside.
    if (!area_.Contains(start) || !matches(At(start))) {
        return {};
    }
    std::vector<bool> seen(pixels_.size(), false);
    const auto index = [this](Point p) {
        return static_cast<std::size_t>(p.y - area_.y) * static_cast<std::size_t>(area_.width) +
               static_cast<std::size_t>(p.x - area_.x);
    };
    std::vector<Point> pending{start};
    seen[index(start)] = true;
    Rect bounds{start.x, start.y, 1, 1};
    // The four side steps come first, so that a stepCount of 4 leaves the diagonals out; the order
    // of the two halves matters.
    constexpr std::array<Point, 8> allSteps{Point{1, 0}, Point{-1, 0}, Point{0, 1},  Point{0, -1},
                                            Point{1, 1}, Point{1, -1}, Point{-1, 1}, Point{-1, -1}};
    const std::size_t stepCount = connectivity == Connectivity::Four ? 4 : 8;
    while (!pending.empty()) {
        const Point p = pending.back();
        pending.pop_back();
        bounds = bounds.United({p.x, p.y, 1, 1});
        for (std::size_t i = 0; i < stepCount; ++i) {
            const Point next = p + allSteps.at(i);
            // The bounds test guards both index and At, which are meaningful only inside the area.
            if (area_.Contains(next) && !seen[index(next)] && matches(At(next))) {
                // Marked when pushed, not when popped, so that a pixel with several matching
                // neighbours enters pending only once.
                seen[index(next)] = true;
                pending.push_back(next);
            }
        }
    }
    return bounds;
}

Rect Picture::BoundsOf(const Rect& region, const std::function<bool(Pixel)>& matches) const {
    // Clipping keeps At from throwing; a region wholly outside gives no rows, and so empty bounds.
    const Rect clipped = region.Intersected(area_);
    Rect bounds;
    for (int y = clipped.y; y < clipped.Bottom(); ++y) {
        for (int x = clipped.x; x < clipped.Right(); ++x) {
            if (matches(At({x, y}))) {
                bounds = bounds.United({x, y, 1, 1});
            }
        }
    }
    return bounds;
}

std::optional<Point> Picture::FirstOther(const Rect& region, Pixel colour,
                                         const std::vector<Rect>& holes) const {
    const Rect clipped = region.Intersected(area_);
    for (int y = clipped.y; y < clipped.Bottom(); ++y) {
        for (int x = clipped.x; x < clipped.Right(); ++x) {
            const Point p{x, y};
            // The holes are searched only for a pixel of another colour. With no holes none_of is
            // true, and the first such pixel is returned.
            if (At(p) != colour && std::none_of(holes.begin(), holes.end(),
                                                [p](const Rect& r) { return r.Contains(p); })) {
                return p;
            }
        }
    }
    return std::nullopt;
}

bool Picture::SameIn(const Picture& other, const Rect& region) const {
    const Rect clipped = region.Intersected(area_);
    // A region that the two pictures cover differently counts as a difference, and equal clips
    // keep other.At within its area. When the region misses both, both clips are the zero Rect and
    // the answer is true.
    if (clipped != region.Intersected(other.area_)) {
        return false;
    }
    for (int y = clipped.y; y < clipped.Bottom(); ++y) {
        for (int x = clipped.x; x < clipped.Right(); ++x) {
            if (At({x, y}) != other.At({x, y})) {
                return false;
            }
        }
    }
    return true;
}

int Picture::Count(const Rect& region, const std::function<bool(Pixel)>& matches) const {
    const Rect clipped = region.Intersected(area_);
    int count = 0;
    for (int y = clipped.y; y < clipped.Bottom(); ++y) {
        for (int x = clipped.x; x < clipped.Right(); ++x) {
            count += matches(At({x, y})) ? 1 : 0;
        }
    }
    return count;
}

void Picture::Save(const std::filesystem::path& path) const {
    std::ofstream file(path, std::ios::binary);
    // The PPM header gives width, height and the largest channel value; the pixels follow as three
    // raw bytes each, row by row, which is the order pixels_ already has.
    file << "P6\n" << area_.width << ' ' << area_.height << "\n255\n";
    for (const Pixel p : pixels_) {
        const std::array<char, 3> rgb{static_cast<char>(Red(p)), static_cast<char>(Green(p)),
                                      static_cast<char>(Blue(p))};
        file.write(rgb.data(), rgb.size());
    }
}

std::ostream& operator<<(std::ostream& out, Colour c) {
    // hex, uppercase and the fill stay set on a stream, so they are put back for whatever is
    // printed next. The width lasts for one value only: 0xFF prints as #0000FF.
    const std::ios::fmtflags flags = out.flags();
    const char fill = out.fill();
    out << '#' << std::hex << std::setw(6) << std::setfill('0') << std::uppercase << c.pixel;
    out.flags(flags);
    out.fill(fill);
    return out;
}
