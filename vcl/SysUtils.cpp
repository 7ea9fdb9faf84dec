// Decimal text conversions with the VCL's wording of the error.
#include "SysUtils.h"

#include "Exception.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace {

// Out of line: the conversion runs while the form is read, its refusal only on the user's error.
[[noreturn, gnu::cold]] void RefuseInteger(std::string_view text) {
    throw EConvertError("'" + String(text) + "' is not a valid integer value");
}

} // namespace

std::int32_t StrToInt(std::string_view text) {
    // from_chars takes exactly the grammar wanted (no blanks, no '+'); only a partial parse such
    // as "12a" must be refused here.
    if (text.empty()) {
        RefuseInteger(text);
    }
    std::int32_t value = 0;
    const char* const first = text.data();
    const char* const last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end != last) {
        RefuseInteger(text);
    }
    return value;
}

String IntToStr(std::int64_t value) {
    return std::to_string(value);
}

String ExtractFileExt(std::string_view fileName) {
    const std::size_t slash = fileName.rfind('/');
    const std::string_view last =
        slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = last.rfind('.');
    // A leading dot names a hidden file, not an extension.
    return dot == std::string_view::npos || dot == 0 ? String() : String(last.substr(dot));
}

bool SameText(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}
