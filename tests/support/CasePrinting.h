// Printers for parameterised tests' cases. Without one GoogleTest dumps a parameter's bytes,
// into the test listing as well, where nobody can tell one case from another.
#pragma once

#include <optional>
#include <ostream>
#include <string_view>

namespace case_printing {

// A text in single quotes, as the program's messages quote it. Control characters are escaped
// so that each case stays on its one line of the listing, which ctest parses.
inline void PrintQuoted(std::string_view text, std::ostream* out) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    *out << '\'';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            *out << "\\n";
        } else if (byte < 0x20U || byte == 0x7FU) {
            *out << "\\x" << digits[byte >> 4U] << digits[byte & 0xFU];
        } else {
            *out << c;
        }
    }
    *out << '\'';
}

// A text for the integer conversion and what it comes to: a number, or a refusal.
inline void PrintConversion(std::string_view text, std::optional<int> value, std::ostream* out) {
    PrintQuoted(text, out);
    if (value) {
        *out << " reads " << *value;
    } else {
        *out << " is refused";
    }
}

} // namespace case_printing
