// Slabs mapped straight from the system, each aligned to its own size so that a block finds its
// slab's header by masking its address. A slab is one huge page where the system grants it: a
// paint walks every figure, and on small pages that walk spends much of its time missing the TLB.
// Each size of block has its slabs with a free block on a list, and at most one empty slab in
// reserve, so that a step to and fro across a slab's edge maps nothing; a second empty slab is
// given back at once.
#include "FigureSlabs.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace figure_slabs {
namespace {

constexpr std::size_t kGrain = 8;
constexpr std::size_t kSizes = kLargestBlock / kGrain;

struct Slab {
    // Among its size's slabs that have a block free.
    Slab* previous;
    Slab* next;
    // Blocks given back, each holding the next one's address.
    void* given;
    // The first block never handed out, and the end of the slab's room.
    std::byte* fresh;
    std::byte* end;
    std::size_t used;
};

// The blocks start past the header, aligned as the global allocator aligns.
constexpr std::size_t kAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr std::size_t kFirstBlock = (sizeof(Slab) + kAlignment - 1) / kAlignment * kAlignment;

struct SizeClass {
    Slab* open = nullptr;
    Slab* spare = nullptr;
};

constinit std::array<SizeClass, kSizes> classes{};
constinit std::size_t mapped = 0;
// Figures are made on the program's thread, but nothing here needs to assume it.
constinit std::mutex lock;

Slab* MapSlab(std::size_t blockSize) {
    // Twice the size, then the part before and after the aligned slab unmapped again.
    void* const raw =
        mmap(nullptr, 2 * kSlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::size_t before = (kSlabBytes - (start & (kSlabBytes - 1))) & (kSlabBytes - 1);
    auto* const base = static_cast<std::byte*>(raw) + before;
    if (before > 0) {
        munmap(raw, before);
    }
    munmap(base + kSlabBytes, kSlabBytes - before);
    // Without huge pages the slab still serves, on small ones.
    static_cast<void>(madvise(base, kSlabBytes, MADV_HUGEPAGE));
    auto* const slab =
        new (base) Slab{nullptr,
                        nullptr,
                        nullptr,
                        base + kFirstBlock,
                        base + kFirstBlock + (kSlabBytes - kFirstBlock) / blockSize * blockSize,
                        0};
    ++mapped;
    return slab;
}

void UnmapSlab(Slab* slab) noexcept {
    munmap(slab, kSlabBytes);
    --mapped;
}

void Unlink(SizeClass& sizeClass, Slab* slab) noexcept {
    (slab->previous != nullptr ? slab->previous->next : sizeClass.open) = slab->next;
    if (slab->next != nullptr) {
        slab->next->previous = slab->previous;
    }
    slab->previous = slab->next = nullptr;
}

void Link(SizeClass& sizeClass, Slab* slab) noexcept {
    slab->previous = nullptr;
    slab->next = sizeClass.open;
    if (sizeClass.open != nullptr) {
        sizeClass.open->previous = slab;
    }
    sizeClass.open = slab;
}

bool Full(const Slab* slab) noexcept {
    return slab->given == nullptr && slab->fresh == slab->end;
}

std::size_t BlockSize(std::size_t size) noexcept {
    return size == 0 ? kGrain : (size + kGrain - 1) / kGrain * kGrain;
}

} // namespace

void* Allocate(std::size_t size) {
    if (size > kLargestBlock) {
        return ::operator new(size);
    }
    const std::size_t blockSize = BlockSize(size);
    SizeClass& sizeClass = classes[blockSize / kGrain - 1];
    const std::scoped_lock guard(lock);
    if (sizeClass.open == nullptr) {
        Slab* const slab = sizeClass.spare != nullptr ? std::exchange(sizeClass.spare, nullptr)
                                                      : MapSlab(blockSize);
        Link(sizeClass, slab);
    }
    Slab* const slab = sizeClass.open;
    void* block = nullptr;
    if (slab->given != nullptr) {
        block = slab->given;
        slab->given = *static_cast<void**>(block);
    } else {
        block = slab->fresh;
        slab->fresh += blockSize;
    }
    ++slab->used;
    if (Full(slab)) {
        Unlink(sizeClass, slab);
    }
    return block;
}

void Free(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    if (size > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    SizeClass& sizeClass = classes[BlockSize(size) / kGrain - 1];
    auto* const slab =
        reinterpret_cast<Slab*>(static_cast<std::byte*>(block) -
                                (reinterpret_cast<std::uintptr_t>(block) & (kSlabBytes - 1)));
    const std::scoped_lock guard(lock);
    const bool wasFull = Full(slab);
    *static_cast<void**>(block) = slab->given;
    slab->given = block;
    --slab->used;
    if (wasFull) {
        Link(sizeClass, slab);
    }
    if (slab->used == 0) {
        Unlink(sizeClass, slab);
        // Emptied, it starts again from its first block.
        slab->given = nullptr;
        slab->fresh = reinterpret_cast<std::byte*>(slab) + kFirstBlock;
        if (sizeClass.spare == nullptr) {
            sizeClass.spare = slab;
        } else {
            UnmapSlab(slab);
        }
    }
}

std::size_t SlabsMapped() noexcept {
    const std::scoped_lock guard(lock);
    return mapped;
}

} // namespace figure_slabs
