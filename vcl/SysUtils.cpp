// Decimal text conversions with the VCL's wording of the error.
#include "SysUtils.h"

#include "Exception.h"

#include <charconv>
#include <system_error>

std::int32_t StrToInt(std::string_view text) {
    // from_chars takes exactly the grammar wanted (no blanks, no '+'); only a partial parse such
    // as "12a" must be refused here.
    if (text.empty()) {
        throw EConvertError("'' is not a valid integer value");
    }
    std::int32_t value = 0;
    const char* const first = text.data();
    const char* const last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end != last) {
        throw EConvertError("'" + String(text) + "' is not a valid integer value");
    }
    return value;
}

String IntToStr(std::int64_t value) {
    return std::to_string(value);
}
