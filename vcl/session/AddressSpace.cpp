// Whether the process may still map memory under its limits: the pages it has mapped, counted
// against the limits as the kernel counts them.
#include "AddressSpace.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fcntl.h>
#include <optional>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The soft limit in pages, or none.
std::optional<std::size_t> LimitInPages(int resource, std::size_t page) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(limit.rlim_cur) / page;
}

struct MappedPages {
    // What the address-space limit is held against.
    std::size_t all = 0;
    // What the data limit is held against, and the stacks besides: a little more than the kernel
    // counts, never less.
    std::size_t data = 0;
};

// From /proc/self/statm, whose fields are the pages in all, resident, shared, text, libraries
// (always 0) and data. Kept open from the first question on, so that asking needs no descriptor
// of its own when they run out too, and read into a buffer on the stack: nothing allocated.
std::optional<MappedPages> ReadMappedPages() {
    static const int file = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    std::array<char, 160> text{};
    const ssize_t length = file < 0 ? -1 : pread(file, text.data(), text.size(), 0);
    if (length <= 0) {
        return std::nullopt;
    }
    constexpr int kFields = 6;
    std::array<std::size_t, kFields> fields{};
    const char* at = text.data();
    const char* const end = text.data() + length;
    for (std::size_t& field : fields) {
        at = std::find_if(at, end, [](char c) { return c != ' '; });
        const auto [next, error] = std::from_chars(at, end, field);
        if (error != std::errc()) {
            return std::nullopt;
        }
        at = next;
    }
    return MappedPages{fields[0], fields[kFields - 1]};
}

// Asks by mapping the room and unmapping it again, untouched: only where /proc cannot be read.
bool MapsNow(std::size_t bytes) {
    void* const probe = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (probe == MAP_FAILED) {
        return false;
    }
    munmap(probe, bytes);
    return true;
}

// The room under the limits that are set, counted against the pages mapped.
[[gnu::noinline]] bool RoomUnderLimits(std::size_t bytes, std::size_t page,
                                       std::optional<std::size_t> all,
                                       std::optional<std::size_t> data) {
    // Counted, not tried: a trial mapping would hold the very room it asks about for as long as
    // it stands, and an allocation on another thread meanwhile (the X connection's reader,
    // taking in each event) would find the limit reached and fail.
    const std::optional<MappedPages> mapped = ReadMappedPages();
    if (!mapped) {
        return MapsNow(bytes);
    }
    const std::size_t wanted = (bytes + page - 1) / page;
    return (!all || mapped->all + wanted <= *all) && (!data || mapped->data + wanted <= *data);
}

} // namespace

bool MemoryLimited() {
    return std::ranges::any_of(std::array{RLIMIT_AS, RLIMIT_DATA},
                               [](auto resource) { return LimitInPages(resource, 1).has_value(); });
}

bool HasHeadroom(std::size_t bytes) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::optional<std::size_t> all = LimitInPages(RLIMIT_AS, page);
    const std::optional<std::size_t> data = LimitInPages(RLIMIT_DATA, page);
    // A process without limits, the usual one, reads nothing.
    if (!all && !data) {
        return true;
    }
    return RoomUnderLimits(bytes, page, all, data);
}
