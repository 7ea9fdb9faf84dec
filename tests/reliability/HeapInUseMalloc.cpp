// glibc's count: the main arena's chunks in use plus the blocks it mapped on its own.
#include "HeapInUse.h"

#include <malloc.h>

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
