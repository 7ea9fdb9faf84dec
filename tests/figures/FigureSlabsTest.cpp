// The figures' slabs: a block given back is handed out again before the slab grows, a slab
// whose blocks are all given back goes back to the system but for one in reserve, and blocks of
// different sizes and of the global allocator's sizes never mix.
#include "FigureSlabs.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

// More blocks of 24 bytes than two slabs hold.
constexpr std::size_t kManyBlocks = 3 * figure_slabs::kSlabBytes / 24;

TEST(FigureSlabsTest, HandsOutAGivenBackBlockAgain) {
    void* const first = figure_slabs::Allocate(24);
    void* const second = figure_slabs::Allocate(24);
    EXPECT_NE(first, second);
    figure_slabs::Free(first, 24);
    void* const again = figure_slabs::Allocate(24);
    EXPECT_EQ(again, first);
    figure_slabs::Free(again, 24);
    figure_slabs::Free(second, 24);
}

TEST(FigureSlabsTest, GivesEmptySlabsBackButOne) {
    const std::size_t before = figure_slabs::SlabsMapped();
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < kManyBlocks; ++i) {
        blocks.push_back(figure_slabs::Allocate(24));
        // Each block is its own: writing one all over disturbs no other.
        std::memset(blocks.back(), static_cast<int>(i & 0xFFU), 24);
    }
    for (std::size_t i = 0; i < kManyBlocks; ++i) {
        const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
        ASSERT_TRUE(
            std::all_of(bytes, bytes + 24, [&](unsigned char b) { return b == (i & 0xFFU); }))
            << "block " << i;
    }
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
    EXPECT_GE(figure_slabs::SlabsMapped(), before + 3);
    // Given back in an order unlike the one they came in.
    std::reverse(blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(kManyBlocks / 2));
    for (void* block : blocks) {
        figure_slabs::Free(block, 24);
    }
    EXPECT_LE(figure_slabs::SlabsMapped(), before + 1);

    // The reserve serves the next blocks, and a step to and fro across its edge maps nothing.
    const std::size_t settled = figure_slabs::SlabsMapped();
    for (int round = 0; round < 100; ++round) {
        void* const block = figure_slabs::Allocate(24);
        figure_slabs::Free(block, 24);
    }
    EXPECT_EQ(figure_slabs::SlabsMapped(), settled);
}

TEST(FigureSlabsTest, KeepsSizesApartAndLeavesLargeOnesToTheGlobalAllocator) {
    void* const small = figure_slabs::Allocate(24);
    void* const larger = figure_slabs::Allocate(32);
    figure_slabs::Free(small, 24);
    void* const next = figure_slabs::Allocate(32);
    EXPECT_NE(next, small) << "a block of 24 bytes served one of 32";
    const std::size_t slabs = figure_slabs::SlabsMapped();
    void* const large = figure_slabs::Allocate(figure_slabs::kLargestBlock + 1);
    EXPECT_EQ(figure_slabs::SlabsMapped(), slabs);
    std::memset(large, 0, figure_slabs::kLargestBlock + 1);
    figure_slabs::Free(large, figure_slabs::kLargestBlock + 1);
    figure_slabs::Free(next, 32);
    figure_slabs::Free(larger, 32);
}

} // namespace
