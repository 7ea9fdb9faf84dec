// How much memory the process may still map under the limits set on it (ulimit -v, prlimit).
#pragma once

#include <cstddef>

// Whether the system may refuse an allocation before memory is really gone: an address-space or
// data limit, as ulimit -v or prlimit set, even while the program runs. Without one, Linux
// overcommits and an allocation does not fail for want of memory.
[[nodiscard]] bool MemoryLimited();

// Whether bytes more could be mapped now; always true without a limit. Safe beside other threads:
// it takes none of the room it asks about, not even for a moment.
[[nodiscard]] bool HasHeadroom(std::size_t bytes);
