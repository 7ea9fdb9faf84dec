// The figure list's container: order, indexing and clearing across the edges of its blocks.
#include "BlockList.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Blocks of three, so that a few elements cross several block edges.
using SmallList = BlockList<std::unique_ptr<int>, 3>;

std::vector<int> Contents(const SmallList& list) {
    std::vector<int> values;
    for (const auto& value : list) {
        values.push_back(*value);
    }
    return values;
}

class BlockListTest : public testing::TestWithParam<int> {};

TEST_P(BlockListTest, KeepsTheOrderOfAppendingAcrossBlocks) {
    const int count = GetParam();
    SmallList list;
    std::vector<int> expected;
    for (int i = 0; i < count; ++i) {
        list.push_back(std::make_unique<int>(i * 10));
        expected.push_back(i * 10);
        ASSERT_EQ(*list.back(), i * 10);
    }
    EXPECT_EQ(list.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(list.empty(), count == 0);
    EXPECT_EQ(Contents(list), expected);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(*list[static_cast<std::size_t>(i)], i * 10);
    }
    if (count > 0) {
        EXPECT_EQ(*list.front(), 0);
    }
}

// Empty, inside the first block, on each side of one edge and of two.
INSTANTIATE_TEST_SUITE_P(Sizes, BlockListTest, testing::Values(0, 1, 2, 3, 4, 6, 7));

TEST(BlockListClearTest, EmptiesTheListWhichThenGrowsAgainFromTheStart) {
    SmallList list;
    for (int i = 0; i < 5; ++i) {
        list.push_back(std::make_unique<int>(i));
    }
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
    for (int i = 0; i < 4; ++i) {
        list.push_back(std::make_unique<int>(100 + i));
    }
    EXPECT_EQ(Contents(list), (std::vector<int>{100, 101, 102, 103}));
}

// Taking elements off the end and putting them back, in counts that cross block edges both ways:
// the order holds, and a list moved or swapped changes hands whole.
TEST_P(BlockListTest, TakesFromTheEndAndGrowsAgainAcrossBlocks) {
    const int count = GetParam();
    SmallList list;
    for (int i = 0; i < 7; ++i) {
        list.push_back(std::make_unique<int>(i));
    }
    std::vector<int> taken;
    taken.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        taken.push_back(*list.pop_back());
    }
    std::vector<int> expected{0, 1, 2, 3, 4, 5, 6};
    expected.resize(expected.size() - static_cast<std::size_t>(count));
    EXPECT_EQ(Contents(list), expected);
    EXPECT_EQ(list.size(), expected.size());
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(taken[static_cast<std::size_t>(i)], 6 - i);
        list.push_back(std::make_unique<int>(10 + i));
        expected.push_back(10 + i);
    }
    EXPECT_EQ(Contents(list), expected);
    if (!list.empty()) {
        EXPECT_EQ(*list.back(), expected.back());
    }

    SmallList other;
    other.push_back(std::make_unique<int>(99));
    other.swap(list);
    EXPECT_EQ(Contents(other), expected);
    EXPECT_EQ(Contents(list), std::vector<int>{99});
    SmallList moved(std::move(other));
    EXPECT_TRUE(other.empty()); // NOLINT(bugprone-use-after-move): a moved list is empty
    EXPECT_EQ(Contents(moved), expected);
}

} // namespace
