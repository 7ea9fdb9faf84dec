// Replacing a file whole: a temporary file beside it, flushed, then renamed over it.
#include "FileReplace.h"

#include "Exception.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const String& path, int error) {
    throw EFCreateError("Cannot create file \"" + path + "\". " + std::strerror(error));
}

// The mode a new file gets: what the user's umask leaves of rw for all, or the mode of the file
// being replaced, so that saving over a file keeps who may read it.
mode_t ModeFor(const std::filesystem::path& target) {
    struct stat existing {};
    if (stat(target.c_str(), &existing) == 0) {
        return existing.st_mode & 07777;
    }
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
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
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        Fail(path, errno);
    }
    const bool whole = WriteAll(fd, bytes) && fchmod(fd, ModeFor(target)) == 0 && fsync(fd) == 0;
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
