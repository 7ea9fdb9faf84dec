// Whether the process may still map memory under its limits: probed by mapping it, untouched.
#include "AddressSpace.h"

#include <algorithm>
#include <array>
#include <sys/mman.h>
#include <sys/resource.h>

bool MemoryLimited() {
    return std::ranges::any_of(std::array{RLIMIT_AS, RLIMIT_DATA}, [](auto resource) {
        rlimit limit{};
        return getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
    });
}

bool HasHeadroom(std::size_t bytes) {
    if (!MemoryLimited()) {
        return true;
    }
    // Mapped and unmapped again at once: counted against either limit, never touched.
    void* const probe = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (probe == MAP_FAILED) {
        return false;
    }
    munmap(probe, bytes);
    return true;
}
