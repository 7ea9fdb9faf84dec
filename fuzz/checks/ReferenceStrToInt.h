// A slow, obviously correct reading of the integer grammar, to check StrToInt against.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace reference {

// An optional minus sign, then one or more ASCII digits, nothing else, within the signed
// 32-bit range. The range is decided by comparing digit strings, never by arithmetic that could
// wrap, so no input length or value can mislead it.
inline std::optional<std::int32_t> StrToInt(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    while (text.size() > 1 && text.front() == '0') {
        text.remove_prefix(1);
    }
    // Equal lengths of digits without leading zeros compare as numbers do.
    const std::string_view limit = negative ? "2147483648" : "2147483647";
    if (text.size() > limit.size() || (text.size() == limit.size() && text > limit)) {
        return std::nullopt;
    }
    std::int64_t magnitude = 0;
    for (const char c : text) {
        magnitude = magnitude * 10 + (c - '0');
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// The one message StrToInt raises for text it refuses.
inline std::string RefusalMessage(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid integer value";
}

} // namespace reference
