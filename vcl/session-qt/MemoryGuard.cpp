// The reserve for the error box and the check on input, both measured against the screen.
#include "MemoryGuard.h"

#include "../EventGuard.h"
#include "../TApplication.h"
#include "../session/AddressSpace.h"

#include <cstdint>
#include <sys/mman.h>

namespace {

// What the box may need beyond itself when it is first shown: its window's backing store, the
// layout of its text, the event loop's own allocations while it is open. No more than that:
// under a limit set before start, every MiB held here is one the main window cannot have.
constexpr std::size_t kReserveBytes = std::size_t{2} << 20;
// Below this a reserve would not show the box, and is not worth holding.
constexpr std::size_t kSmallestReserve = std::size_t{256} << 10;

// Address space that must be free before a press or a key reaches a handler. Qt allocates for
// every event it delivers, outside any handler and with no way to report a failure, and so does
// the X connection for every event it reads, on Qt's reader thread, as fast as the server sends:
// one failed allocation there closes the connection for good. A figure must never take the last
// of the memory they need to carry on, and neither may the check for it, which runs while that
// thread reads. The C library's heap grows by at least 1 MiB at a time once the limit stops it
// growing in place, so less than twice that can fail the smallest allocation.
constexpr std::size_t kEventHeadroom = std::size_t{2} << 20;

// Below the headroom and this much more, the program is asked to give back what it keeps only in
// case it is wanted again, one piece before each press or key, so that what it gives is in the
// heap for the figures that come next before any of them is refused.
constexpr std::size_t kGiveBackMargin = std::size_t{8} << 20;

std::size_t PictureBytes(LargestPicture largestPicture) {
    const QSize screen = largestPicture();
    return static_cast<std::size_t>(screen.width()) * static_cast<std::size_t>(screen.height()) *
           sizeof(std::uint32_t);
}

// The headroom kept between presses: the events' own, and room for the window to be resized
// or maximised at any moment, which takes Qt's picture of the window and the drawing surface
// at the new size. Qt cannot survive a picture it fails to get.
bool HasEventHeadroom(LargestPicture largestPicture) {
    return HasHeadroom(kEventHeadroom + 2 * PictureBytes(largestPicture));
}

void GiveBackWhenShort(LargestPicture largestPicture) {
    if (Application->OnLowMemory &&
        !HasHeadroom(kEventHeadroom + 2 * PictureBytes(largestPicture) + kGiveBackMargin)) {
        RaiseEvent(Application->OnLowMemory, Application);
    }
}

} // namespace

bool RefuseInputWhenShort(LargestPicture largestPicture) {
    GiveBackWhenShort(largestPicture);
    if (HasEventHeadroom(largestPicture)) {
        return false;
    }
    ReportOutOfMemory();
    return true;
}

void MemoryReserve::Take(LargestPicture largestPicture) noexcept {
    for (std::size_t size = kReserveBytes; reserve_ == nullptr && size >= kSmallestReserve;
         size /= 2) {
        // Address space only, until the box needs it.
        void* const start =
            mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (start == MAP_FAILED) {
            continue;
        }
        reserve_ = start;
        size_ = size;
        // Never at the cost of the headroom that Qt needs between presses.
        if (!HasEventHeadroom(largestPicture)) {
            Release();
        }
    }
}

void MemoryReserve::Release() noexcept {
    if (reserve_ != nullptr) {
        munmap(reserve_, size_);
        reserve_ = nullptr;
        size_ = 0;
    }
}
