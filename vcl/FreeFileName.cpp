// Free names in a folder: drawing.png, drawing-2.png, ...
#include "FreeFileName.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

// lstat, so that a link leading nowhere counts as taken. A name that cannot be looked up (a
// folder that may not be searched) counts as free: the save then says what is wrong.
bool Taken(const std::filesystem::path& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

} // namespace

String FreeFileName(const String& folder, const String& stem, const String& extension) {
    const String dot = extension.empty() ? String() : "." + extension;
    String name = stem + dot;
    for (long long number = 2; Taken(std::filesystem::path(folder) / name); ++number) {
        name = stem;
        name.append("-").append(std::to_string(number)).append(dot);
    }
    return name;
}

String OfferedStem(const String& name) {
    String stem = std::filesystem::path(name).stem().string();
    const std::size_t dash = stem.rfind('-');
    const auto digits = stem.begin() + static_cast<std::ptrdiff_t>(dash + 1);
    if (dash != String::npos && dash > 0 && digits != stem.end() &&
        std::all_of(digits, stem.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        stem.erase(dash);
    }
    return stem;
}
