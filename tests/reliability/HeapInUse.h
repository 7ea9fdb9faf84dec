// The bytes the program has allocated and not freed, as the allocator in use counts them.
#pragma once

#include <cstddef>

std::size_t HeapInUse();
