// Pixels grabbed from the screen, and the questions the window tests ask of them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

struct Point {
    int x = 0;
    int y = 0;

    bool operator==(const Point&) const = default;
    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend std::ostream& operator<<(std::ostream& out, Point p) {
        return out << '(' << p.x << ", " << p.y << ')';
    }
};

// Half-open: columns x..x+width-1 and rows y..y+height-1, as the canvas's boxes are.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    static Rect FromCorners(int left, int top, int right, int bottom) {
        return {left, top, right - left, bottom - top};
    }
    [[nodiscard]] int Right() const { return x + width; }
    [[nodiscard]] int Bottom() const { return y + height; }
    [[nodiscard]] bool Empty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] bool Contains(Point p) const {
        return p.x >= x && p.x < Right() && p.y >= y && p.y < Bottom();
    }
    [[nodiscard]] bool Contains(const Rect& r) const {
        return r.x >= x && r.y >= y && r.Right() <= Right() && r.Bottom() <= Bottom();
    }
    [[nodiscard]] Rect Intersected(const Rect& r) const;
    [[nodiscard]] Rect United(const Rect& r) const;
    [[nodiscard]] Rect Moved(Point by) const { return {x + by.x, y + by.y, width, height}; }

    bool operator==(const Rect&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Rect& r) {
        return out << r.width << 'x' << r.height << " at (" << r.x << ", " << r.y << ')';
    }
};

// 0x00RRGGBB, as a 24-bit TrueColor screen holds it.
using Pixel = std::uint32_t;
constexpr Pixel black = 0x000000;
constexpr Pixel white = 0xFFFFFF;

// Text and outlines: every channel well below the middle grey.
[[nodiscard]] bool IsDark(Pixel pixel);
// The style's focus colour: a blue clearly stronger than the red.
[[nodiscard]] bool IsHighlight(Pixel pixel);

// Which neighbours a flood steps to: the four beside a pixel, or those and the four corners,
// as a one-pixel line steps diagonally.
enum class Connectivity { Four, Eight };

class Picture {
public:
    // area is where the pixels lie, in whatever coordinates the caller measures them.
    Picture(Rect area, std::vector<Pixel> pixels);

    [[nodiscard]] const Rect& Area() const { return area_; }
    [[nodiscard]] Pixel At(Point p) const;

    // The bounding box of the connected pixels that match, reached from start; empty when
    // start itself does not match.
    [[nodiscard]] Rect Flood(Point start, const std::function<bool(Pixel)>& matches,
                             Connectivity connectivity = Connectivity::Four) const;
    // The bounding box of the pixels of region that match; empty when none does.
    [[nodiscard]] Rect BoundsOf(const Rect& region,
                                const std::function<bool(Pixel)>& matches) const;
    // The first pixel of region, row by row, that is not colour and lies in none of holes.
    [[nodiscard]] std::optional<Point> FirstOther(const Rect& region, Pixel colour,
                                                  const std::vector<Rect>& holes = {}) const;
    // Whether both pictures hold the same pixels in region.
    [[nodiscard]] bool SameIn(const Picture& other, const Rect& region) const;
    // The number of pixels of region that match.
    [[nodiscard]] int Count(const Rect& region, const std::function<bool(Pixel)>& matches) const;

    // Writes a binary PPM, to look at when a test fails.
    void Save(const std::filesystem::path& path) const;

    bool operator==(const Picture&) const = default;

private:
    Rect area_;
    std::vector<Pixel> pixels_;
};

// Prints a pixel as #RRGGBB.
struct Colour {
    Pixel pixel;
    friend std::ostream& operator<<(std::ostream& out, Colour c);
};
