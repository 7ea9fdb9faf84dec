// Room for the figures: blocks of one size carved from slabs of 2 MiB, so that a figure costs
// its own bytes and no allocator header, and a slab whose figures are all gone goes back to the
// system, where whatever runs short of memory next can use it.
#pragma once

#include <cstddef>

namespace figure_slabs {

// The room of one slab: the size of a huge page on x86-64.
inline constexpr std::size_t kSlabBytes = std::size_t{1} << 21U;

// The largest block the slabs hold; larger sizes come from the global allocator.
inline constexpr std::size_t kLargestBlock = 64;

// A block of size bytes, aligned for any figure; throws std::bad_alloc when memory is gone.
[[nodiscard]] void* Allocate(std::size_t size);
// Gives back a block that Allocate(size) returned, with the same size.
void Free(void* block, std::size_t size) noexcept;
// The slabs mapped now, the spare ones included: for tests.
[[nodiscard]] std::size_t SlabsMapped() noexcept;

} // namespace figure_slabs
