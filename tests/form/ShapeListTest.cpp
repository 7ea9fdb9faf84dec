// The figure list's index: a paint of a part finds exactly the figures whose boxes reach into
// it, in the order they were placed, whatever the list went through, checked against asking
// every figure.
#include "ShapeList.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

// A figure that reaches exactly its box and remembers which it was.
class BoxFigure : public CShape {
public:
    BoxFigure(int id, const TRect& box) : CShape(box.Left, box.Top), id_(id), box_(box) {}
    [[nodiscard]] TRect Bounds() const override { return box_; }
    [[nodiscard]] int Id() const { return id_; }

private:
    int id_;
    TRect box_;
};

bool Meets(const TRect& box, std::span<const TRect> parts) {
    return std::ranges::any_of(parts, [&](const TRect& part) {
        return box.Left < box.Right && box.Top < box.Bottom && part.Left < part.Right &&
               part.Top < part.Bottom && box.Left < part.Right && part.Left < box.Right &&
               box.Top < part.Bottom && part.Top < box.Bottom;
    });
}

std::vector<int> FoundIn(const ShapeList& list, std::span<const TRect> parts,
                         ShapeList::Order order) {
    std::vector<int> ids;
    list.ForEachReaching(parts, order, [&](CShape& shape, const TRect& box) {
        const TRect bounds = shape.Bounds();
        EXPECT_TRUE(box.Left == bounds.Left && box.Top == bounds.Top && box.Right == bounds.Right &&
                    box.Bottom == bounds.Bottom)
            << "the box given is not the figure's";
        ids.push_back(dynamic_cast<BoxFigure&>(shape).Id());
    });
    return ids;
}

// The figures found in the order placed; from the last back they must be the same ones reversed.
std::vector<int> Found(const ShapeList& list, std::span<const TRect> parts) {
    std::vector<int> ids = FoundIn(list, parts, ShapeList::Order::Placed);
    std::vector<int> lastFirst = FoundIn(list, parts, ShapeList::Order::LastFirst);
    std::ranges::reverse(lastFirst);
    EXPECT_EQ(lastFirst, ids);
    return ids;
}

// Every figure asked, in order: what the index must agree with.
std::vector<int> Asked(const ShapeList& list, std::span<const TRect> parts) {
    std::vector<int> ids;
    for (const auto& shape : list) {
        if (Meets(shape->Bounds(), parts)) {
            ids.push_back(dynamic_cast<const BoxFigure&>(*shape).Id());
        }
    }
    return ids;
}

void Place(ShapeList& list, int id, const TRect& box) {
    list.push_back(std::make_unique<BoxFigure>(id, box));
}

struct ReachCase {
    const char* name;
    TRect box;
    TRect part;
    bool found;
};

void PrintTo(const ReachCase& c, std::ostream* out) {
    *out << c.name;
}

class ShapeListReachTest : public testing::TestWithParam<ReachCase> {};

// Each box among neighbours that it must not disturb: the same box a tile's width further on
// every side, and one huge box far off.
TEST_P(ShapeListReachTest, FindsTheBoxExactlyWhenItReachesThePart) {
    const ReachCase& c = GetParam();
    ShapeList list;
    Place(list, 0, {-5000, -5000, -4990, -4990});
    Place(list, 1, c.box);
    Place(list, 2, {kMax - 10, kMax - 10, kMax, kMax});
    const std::vector<TRect> parts{c.part};
    EXPECT_EQ(Found(list, parts), Asked(list, parts));
    const std::vector<int> found = Found(list, parts);
    EXPECT_EQ(std::find(found.begin(), found.end(), 1) != found.end(), c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ShapeListReachTest,
    testing::Values(
        ReachCase{"inside", {100, 100, 110, 110}, {90, 90, 120, 120}, true},
        ReachCase{"holding the part", {100, 100, 200, 200}, {150, 150, 151, 151}, true},
        ReachCase{"ending at the part's left", {100, 100, 110, 110}, {110, 100, 120, 110}, false},
        ReachCase{
            "one pixel into the part's left", {100, 100, 111, 110}, {110, 100, 120, 110}, true},
        ReachCase{"ending at the part's top", {100, 100, 110, 110}, {100, 110, 110, 120}, false},
        ReachCase{
            "starting at the part's right", {120, 100, 130, 110}, {110, 100, 120, 110}, false},
        ReachCase{
            "starting at the part's bottom", {100, 120, 110, 130}, {100, 110, 110, 120}, false},
        ReachCase{"the widest tiled, from a tile before", {0, 0, 255, 10}, {254, 0, 300, 10}, true},
        ReachCase{"the tallest tiled, from a tile above", {0, 0, 10, 255}, {0, 254, 10, 300}, true},
        ReachCase{"one wider than tiles take", {0, 0, 256, 10}, {255, 0, 300, 10}, true},
        ReachCase{"starting before the origin", {-128, -128, -100, -100}, {-101, -101, 0, 0}, true},
        ReachCase{"starting further before the origin", {-129, -129, 10, 10}, {9, 9, 20, 20}, true},
        ReachCase{
            "past the tiles' far corner", {9000, 9000, 9010, 9010}, {9005, 9005, 9006, 9006}, true},
        ReachCase{"the whole plane", {kMin, kMin, kMax, kMax}, {0, 0, 1, 1}, true},
        ReachCase{"at the most negative corner",
                  {kMin, kMin, kMin + 3, kMin + 3},
                  {kMin, kMin, kMin + 1, kMin + 1},
                  true},
        ReachCase{"at the most positive corner",
                  {kMax - 3, kMax - 3, kMax, kMax},
                  {kMax - 1, kMax - 1, kMax, kMax},
                  true},
        ReachCase{"far off a part at the origin",
                  {kMax - 3, kMax - 3, kMax, kMax},
                  {0, 0, 640, 480},
                  false},
        ReachCase{"empty", {100, 100, 100, 110}, {0, 0, 640, 480}, false},
        ReachCase{"under an empty part", {100, 100, 110, 110}, {105, 105, 105, 105}, false}),
    [](const testing::TestParamInfo<ReachCase>& param) {
        std::string name = param.param.name;
        for (char& ch : name) {
            ch = std::isalnum(static_cast<unsigned char>(ch)) != 0 ? ch : '_';
        }
        return name;
    });

// A box at a random place and of a random size, from a few pixels to huge, now and then at the
// ends of the 32-bit range.
TRect RandomBox(std::mt19937& random) {
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> near(-300, 1500);
    std::uniform_int_distribution<int> small(0, 140);
    std::uniform_int_distribution<int> any(kMin, kMax);
    switch (kind(random)) {
    case 0: {
        const int a = any(random);
        const int b = any(random);
        const int c = any(random);
        const int d = any(random);
        return {std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)};
    }
    case 1:
        return {kMax - small(random) - 1, near(random), kMax, near(random) + 600};
    case 2:
        return {near(random), near(random), near(random) + 300 + small(random),
                near(random) + 2 * small(random)};
    default: {
        const int left = near(random);
        const int top = near(random);
        return {left, top, left + small(random), top + small(random)};
    }
    }
}

// Parts as paints ask for them: the box of one figure, the two strips of a resize, a far one.
std::vector<TRect> RandomParts(std::mt19937& random) {
    std::uniform_int_distribution<int> at(-200, 1400);
    std::uniform_int_distribution<int> size(1, 120);
    std::vector<TRect> parts;
    const int count = std::uniform_int_distribution<int>(1, 2)(random);
    for (int i = 0; i < count; ++i) {
        const int left = at(random);
        const int top = at(random);
        parts.emplace_back(left, top, left + size(random), top + size(random));
    }
    return parts;
}

// Placing, taking back, putting back, and handing the list over whole, in random runs: after
// every step the index answers as asking every figure does.
TEST(ShapeListIndexTest, AgreesWithAskingEveryFigureThroughPlacingUndoingAndSwapping) {
    std::mt19937 random(20250101U);
    ShapeList list;
    ShapeList other;
    std::vector<std::unique_ptr<CShape>> takenBack;
    int next = 0;
    for (int step = 0; step < 3000; ++step) {
        const int action = std::uniform_int_distribution<int>(0, 19)(random);
        if (action < 12) {
            Place(list, next++, RandomBox(random));
        } else if (action < 16 && !list.empty()) {
            takenBack.push_back(list.pop_back());
        } else if (action < 19 && !takenBack.empty()) {
            list.push_back(std::move(takenBack.back()));
            takenBack.pop_back();
        } else {
            list.swap(other);
            takenBack.clear();
        }
        for (int query = 0; query < 3; ++query) {
            const std::vector<TRect> parts = RandomParts(random);
            ASSERT_EQ(Found(list, parts), Asked(list, parts)) << "after step " << step;
        }
    }
    // Many figures in one tile: the answer is put in order another way.
    for (int i = 0; i < 5000; ++i) {
        Place(list, next++, {i % 20, i % 30, i % 20 + 5, i % 30 + 5});
    }
    const std::vector<TRect> parts{{0, 0, 40, 3}, {2, 0, 3, 40}};
    EXPECT_EQ(Found(list, parts), Asked(list, parts));
}

TEST(ShapeListIndexTest, ClearingForgetsEveryBoxAndTheListFillsAgain) {
    ShapeList list;
    Place(list, 0, {10, 10, 20, 20});
    Place(list, 1, {kMin, kMin, kMax, kMax});
    list.clear();
    const std::vector<TRect> parts{{0, 0, 100, 100}};
    EXPECT_TRUE(Found(list, parts).empty());
    Place(list, 2, {15, 15, 25, 25});
    EXPECT_EQ(Found(list, parts), std::vector<int>{2});
}

} // namespace
