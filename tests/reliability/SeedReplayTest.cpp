// Replays the fuzz seeds and the inputs that once broke a fuzz target through that target, so
// that the ordinary and the sanitizer builds check them on every run without libFuzzer.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// FORKDRAW_SEEDS lists the folders and single files to replay, separated by '|'.
std::vector<std::filesystem::path> SeedFiles() {
    std::vector<std::filesystem::path> files;
    std::istringstream seeds(FORKDRAW_SEEDS);
    for (std::string seed; std::getline(seeds, seed, '|');) {
        if (std::filesystem::is_regular_file(seed)) {
            files.emplace_back(seed);
            continue;
        }
        if (!std::filesystem::is_directory(seed)) {
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(seed)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

class SeedReplayTest : public testing::TestWithParam<std::filesystem::path> {
protected:
    static void SetUpTestSuite() {
        int argc = 0;
        char** argv = nullptr;
        LLVMFuzzerInitialize(&argc, &argv);
    }
};

TEST_P(SeedReplayTest, PassesTheTargetsChecks) {
    std::ifstream in(GetParam(), std::ios::binary);
    ASSERT_TRUE(in) << GetParam();
    std::string bytes(std::filesystem::file_size(GetParam()), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(in) << GetParam();
    // The target aborts with its reason on stderr when a check fails.
    EXPECT_EQ(
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
        0);
}

std::string CaseName(const testing::TestParamInfo<std::filesystem::path>& info) {
    std::string name =
        info.param.parent_path().filename().string() + "_" + info.param.filename().string();
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeedReplayTest, testing::ValuesIn(SeedFiles()), CaseName);

} // namespace
