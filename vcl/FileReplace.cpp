// Replacing a file whole: a temporary file beside it, flushed, then renamed over it.
#include "FileReplace.h"

#include "Exception.h"
#include "Words.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const String& path, int error) {
    throw EFCreateError(Substitute(Translate("FileReplace", "Cannot create file \"%1\". %2"),
                                   {path, std::strerror(error)}));
}

// Where saving over a file, its mode, so that the picture keeps who may read it. A new file
// takes the mode its creation gives: rw for all less the user's umask (or the folder's default
// ACL), applied by the kernel, since reading the umask would mean setting it for every thread.
std::optional<mode_t> ModeToKeep(const std::filesystem::path& target) {
    struct stat existing {};
    if (stat(target.c_str(), &existing) == 0) {
        return existing.st_mode & 07777;
    }
    return std::nullopt;
}

// A new file beside the target under a name no one has, open for writing; -1 with errno set on
// failure. Made with open(2) rather than mkstemp, which makes it 0600 whatever the umask.
int CreateTemporary(const std::filesystem::path& folder, const std::string& base,
                    std::string& name) {
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device entropy;
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    constexpr int kTries = 100;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        std::string suffix(6, ' ');
        for (char& letter : suffix) {
            letter = kLetters[pick(entropy)];
        }
        std::string leaf = ".";
        leaf.append(base).append(".").append(suffix);
        name = (folder / leaf).string();
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

void ReplaceFileContents(const String& path, std::string_view bytes) {
    std::filesystem::path target(path);
    // Through a link to the file it names, so that the link stays a link.
    std::error_code ignored;
    if (std::filesystem::is_symlink(target, ignored)) {
        const std::filesystem::path linked = std::filesystem::read_symlink(target, ignored);
        target = linked.is_absolute() ? linked : target.parent_path() / linked;
    }
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string temporary;
    const int fd = CreateTemporary(folder, target.filename().string(), temporary);
    if (fd < 0) {
        Fail(path, errno);
    }
    const std::optional<mode_t> keep = ModeToKeep(target);
    const bool whole = WriteAll(fd, bytes) && (!keep || fchmod(fd, *keep) == 0) && fsync(fd) == 0;
    const int error = errno;
    if (close(fd) != 0 && whole) {
        const int closeError = errno;
        unlink(temporary.c_str());
        Fail(path, closeError);
    }
    if (!whole) {
        unlink(temporary.c_str());
        Fail(path, error);
    }
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        unlink(temporary.c_str());
        Fail(path, renameError);
    }
}
