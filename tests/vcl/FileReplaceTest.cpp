// Writing a file whole or not at all: a new file, a file replaced, and every way a write can
// fail, each leaving what was there and no file of its own behind.
#include "FileReplace.h"

#include "Exception.h"
#include "Raises.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

// Every call of umask in this process is counted: the mask is the whole process's, so a write
// that set it even for a moment would give a file that another thread makes meanwhile the
// wrong mode.
namespace {
std::atomic<int> umaskCalls{0};
} // namespace

extern "C" mode_t umask(mode_t mask) noexcept {
    umaskCalls.fetch_add(1);
    return static_cast<mode_t>(syscall(SYS_umask, mask));
}

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class FileReplaceTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "forkdraw-replace-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        if (mounted_) {
            umount(dir_.c_str());
        }
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // The names in the folder: what a failure must not add to.
    [[nodiscard]] std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
    bool mounted_ = false;
};

TEST_F(FileReplaceTest, WritesANewFileWithTheUsersDefaultMode) {
    const fs::path file = dir_ / "picture.png";
    const mode_t mask = umask(022);
    ReplaceFileContents(file.string(), "new bytes");
    umask(mask);
    EXPECT_EQ(Read(file), "new bytes");
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644U);
    EXPECT_EQ(Names(), std::vector<std::string>{"picture.png"});
}

TEST_F(FileReplaceTest, NeitherANewFileNorAReplacedOneTouchesTheUmask) {
    const fs::path file = dir_ / "picture.png";
    const int before = umaskCalls.load();
    ReplaceFileContents(file.string(), "new");
    ReplaceFileContents(file.string(), "replaced");
    EXPECT_EQ(umaskCalls.load(), before);
    EXPECT_EQ(Read(file), "replaced");
}

TEST_F(FileReplaceTest, ReplacesAFileKeepingItsModeAndALinkKeepingTheLink) {
    const fs::path file = dir_ / "picture.svg";
    std::ofstream(file) << "an older, longer picture";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path link = dir_ / "link.svg";
    fs::create_symlink("picture.svg", link);
    ReplaceFileContents(link.string(), "new");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(file), "new");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Names(), (std::vector<std::string>{"link.svg", "picture.svg"}));
}

struct Failure {
    const char* name;
    const char* path;   // in the test's folder
    const char* reason; // strerror's text

    friend void PrintTo(const Failure& c, std::ostream* out) { *out << c.name; }
};

class FileReplaceFailureTest : public FileReplaceTest,
                               public testing::WithParamInterface<Failure> {};

TEST_P(FileReplaceFailureTest, SaysWhyAndLeavesNothing) {
    fs::create_directory(dir_ / "folder");
    std::ofstream(dir_ / "old.png") << "old";
    const std::vector<std::string> before = Names();
    const fs::path path = dir_ / GetParam().path;
    EXPECT_TRUE(Raises<EFCreateError>([&] { ReplaceFileContents(path.string(), "bytes"); },
                                      "Cannot create file \"" + path.string() + "\". " +
                                          GetParam().reason));
    EXPECT_EQ(Names(), before);
    EXPECT_EQ(Read(dir_ / "old.png"), "old");
}

INSTANTIATE_TEST_SUITE_P(
    , FileReplaceFailureTest,
    testing::Values(Failure{"NoSuchFolder", "missing/picture.png", "No such file or directory"},
                    Failure{"AFolderOfThatName", "folder", "Is a directory"},
                    Failure{"UnderAFile", "old.png/picture.png", "Not a directory"}),
    [](const testing::TestParamInfo<Failure>& tested) { return std::string(tested.param.name); });

// Where the user may not write; root may write anywhere, so only another user sees this.
TEST_F(FileReplaceTest, AFolderTheUserMayNotWriteSaysPermissionDenied) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root may write into any folder";
    }
    const fs::path locked = dir_ / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const fs::path path = locked / "picture.png";
    EXPECT_TRUE(
        Raises<EFCreateError>([&] { ReplaceFileContents(path.string(), "bytes"); },
                              "Cannot create file \"" + path.string() + "\". Permission denied"));
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(locked));
}

// A disk that fills up while the picture is written: the old picture stays whole. Needs a small
// tmpfs of its own, which only root can mount.
TEST_F(FileReplaceTest, AFullDiskLeavesTheOldFileWhole) {
    if (mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
    }
    mounted_ = true;
    const fs::path file = dir_ / "picture.png";
    std::ofstream(file) << "the old picture";
    const std::string large(std::size_t{256} * 1024, 'x');
    EXPECT_TRUE(Raises<EFCreateError>([&] { ReplaceFileContents(file.string(), large); },
                                      "Cannot create file \"" + file.string() +
                                          "\". No space left on device"));
    EXPECT_EQ(Read(file), "the old picture");
    EXPECT_EQ(Names(), std::vector<std::string>{"picture.png"});
}

} // namespace
