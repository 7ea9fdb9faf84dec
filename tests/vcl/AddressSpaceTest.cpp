// Room under a memory limit, asked with the limit set on this very process: the answer against
// each limit, and the room left whole to the other threads while it is asked, as the X
// connection's reader needs it between presses.
#include "AddressSpace.h"

#include "ScopedLimit.h"

#include <atomic>
#include <cstddef>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/mman.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

// Fields of /proc/self/statm, in pages.
enum class Counted { All = 0, Data = 5 };

std::size_t MappedBytes(Counted counted) {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    for (int field = 0; field <= static_cast<int>(counted); ++field) {
        statm >> pages;
    }
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// A limit 8 MiB above what is mapped now, and how much is asked for under it.
struct RoomCase {
    const char* limit;
    int resource;
    Counted counted;
    std::size_t asked;
    bool room;
};

void PrintTo(const RoomCase& c, std::ostream* out) {
    *out << c.asked / kMiB << " MiB under the " << c.limit << " limit";
}

class AddressSpaceRoomTest : public testing::TestWithParam<RoomCase> {};

TEST_P(AddressSpaceRoomTest, AnswersAgainstTheLimit) {
    const RoomCase& c = GetParam();
    const ScopedLimit limit(c.resource, MappedBytes(c.counted) + 8 * kMiB);
    ASSERT_TRUE(limit.Set());
    EXPECT_TRUE(MemoryLimited());
    EXPECT_EQ(HasHeadroom(c.asked), c.room);
}

INSTANTIATE_TEST_SUITE_P(
    , AddressSpaceRoomTest,
    testing::Values(RoomCase{"address-space", RLIMIT_AS, Counted::All, 4 * kMiB, true},
                    RoomCase{"address-space", RLIMIT_AS, Counted::All, 12 * kMiB, false},
                    RoomCase{"data", RLIMIT_DATA, Counted::Data, 4 * kMiB, true},
                    RoomCase{"data", RLIMIT_DATA, Counted::Data, 12 * kMiB, false}),
    [](const testing::TestParamInfo<RoomCase>& p) {
        return std::to_string(p.param.asked / kMiB) + "MiBUnderThe" +
               (p.param.resource == RLIMIT_AS ? "AddressSpace" : "Data") + "Limit";
    });

// While this thread asks for 8 MiB again and again, another maps 1 MiB and unmaps it again,
// with 8.5 MiB left under the limit: the question leaves that thread all it needs, every time.
TEST(AddressSpaceTest, AskingTakesNoneOfTheRoomFromOtherThreads) {
    constexpr std::size_t kAsked = 8 * kMiB;
    constexpr std::size_t kTaken = kMiB;
    constexpr long kRounds = 20000;
    std::atomic<bool> go = false;
    std::atomic<bool> stop = false;
    std::atomic<long> mapped = 0;
    std::atomic<long> refused = 0;
    // Started before the limit, so that its stack is counted in what is mapped.
    std::thread other([&] {
        while (!go) {
            std::this_thread::yield();
        }
        while (!stop) {
            void* const taken = mmap(nullptr, kTaken, PROT_READ | PROT_WRITE,
                                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (taken == MAP_FAILED) {
                ++refused;
            } else {
                munmap(taken, kTaken);
                ++mapped;
            }
        }
    });
    long asked = 0;
    {
        const ScopedLimit limit(RLIMIT_AS, MappedBytes(Counted::All) + kAsked + kTaken / 2);
        go = limit.Set();
        // Both sides many times over, each while the other runs.
        while (limit.Set() && (asked < kRounds || mapped + refused < kRounds)) {
            static_cast<void>(HasHeadroom(kAsked));
            ++asked;
        }
        stop = true;
        go = true;
        other.join();
        ASSERT_TRUE(limit.Set());
    }
    EXPECT_EQ(refused, 0) << "the other thread could not map 1 MiB " << refused << " times in "
                          << refused + mapped << ", while this one asked " << asked << " times";
}

} // namespace
