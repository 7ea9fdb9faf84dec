// libFuzzer target: the form file reader on any bytes gives a tree or a located Exception.
#include "FuzzChecks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Nothing to set up; defined so that every target offers the same entry points to the replay.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::string failure = fuzzcheck::FormFileFailure(text); !failure.empty()) {
        std::fprintf(stderr, "ParseFormFile: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
