// AddressSanitizer's count: under it, glibc's arenas are never used.
#include "HeapInUse.h"

// Declared by the sanitizer's allocator interface, a header that GCC does not install.
extern "C" std::size_t
__sanitizer_get_current_allocated_bytes(); // NOLINT(bugprone-reserved-identifier)

std::size_t HeapInUse() {
    return __sanitizer_get_current_allocated_bytes();
}
