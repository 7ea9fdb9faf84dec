// Memory kept so that running out of it can be reported: address space set aside for the error
// box, and input refused while too little is left for Qt to carry on.
#pragma once

#include <QSize>
#include <cstddef>

// The largest picture a window can need, in device pixels: room for two is kept so that the
// window can be resized or maximised at any moment. The layer's windows measure it.
using LargestPicture = QSize (*)();

// Asked before a press, a key, a typed text or a drop could start an action: true when memory is
// nearly gone, the failure then reported as a failed allocation so that the box says the action
// was not done; the event is to be refused. Short of that, where little is left, the program is
// first asked to give back one piece of what it keeps only in case it is wanted again.
[[nodiscard]] bool RefuseInputWhenShort(LargestPicture largestPicture);

class MemoryReserve {
public:
    MemoryReserve() = default;
    ~MemoryReserve() { Release(); }
    MemoryReserve(const MemoryReserve&) = delete;
    MemoryReserve& operator=(const MemoryReserve&) = delete;
    MemoryReserve(MemoryReserve&&) = delete;
    MemoryReserve& operator=(MemoryReserve&&) = delete;

    // Sets address space aside, as much of it as can be had up to a few MiB, never at the cost of
    // the headroom input needs; already held, it is kept.
    void Take(LargestPicture largestPicture) noexcept;
    // Gives it back, for the box about to be shown, or for the text of an error about memory.
    void Release() noexcept;

private:
    // Mapped from the system and never touched, so it costs no resident memory; from the C
    // library's allocator it would hold a page for the allocator's own record of it.
    void* reserve_ = nullptr;
    std::size_t size_ = 0;
};
