// What each fuzz target demands of its input, shared with the tests that replay the seeds.
#pragma once

#include "Exception.h"
#include "FormFile.h"
#include "ReferenceStrToInt.h"
#include "SysUtils.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace fuzzcheck {

// Empty when StrToInt agrees with the reference on text; otherwise what went wrong.
inline std::string StrToIntFailure(std::string_view text) {
    const auto expected = reference::StrToInt(text);
    try {
        const std::int32_t value = StrToInt(text);
        if (!expected) {
            return "accepted text the grammar refuses, as " + std::to_string(value);
        }
        if (value != *expected) {
            return "read " + std::to_string(value) + " instead of " + std::to_string(*expected);
        }
        return {};
    } catch (const EConvertError& error) {
        if (expected) {
            return "refused the valid value " + std::to_string(*expected);
        }
        if (error.Message() != reference::RefusalMessage(text)) {
            return "refused with the message: " + error.Message();
        }
        return {};
    } catch (const std::exception& error) {
        return std::string("threw something other than EConvertError: ") + error.what();
    } catch (...) {
        return "threw something that is not even a std::exception";
    }
}

// The name the form file fuzz target gives its input in every message.
inline constexpr std::string_view kFormFileName = "Fuzz.dfm";

namespace detail {

// Writes a parsed tree back as form file text, so that reading it again must give the tree.
inline void AppendText(std::string& out, const std::string& text) {
    if (text.empty()) {
        out += "''";
        return;
    }
    bool quoted = false;
    for (const char c : text) {
        if (c == '\n') {
            // A line break cannot sit inside quotes; it goes as a character code.
            if (quoted) {
                out += '\'';
                quoted = false;
            }
            out += "#10";
            continue;
        }
        if (!quoted) {
            out += '\'';
            quoted = true;
        }
        out += c;
        if (c == '\'') {
            out += '\'';
        }
    }
    if (quoted) {
        out += '\'';
    }
}

inline void AppendValue(std::string& out, const FormValue& value) {
    switch (value.kind) {
    case FormValue::Kind::Integer:
        out += std::to_string(value.integer);
        break;
    case FormValue::Kind::Text:
        AppendText(out, value.text);
        break;
    case FormValue::Kind::Identifier:
        out += value.text;
        break;
    case FormValue::Kind::Set: {
        out += '[';
        for (std::size_t i = 0; i < value.members.size(); ++i) {
            out += i == 0 ? "" : ", ";
            out += value.members[i];
        }
        out += ']';
        break;
    }
    }
}

inline void AppendObject(std::string& out, const FormObject& object) {
    out += "object " + object.name + ": " + object.className + "\n";
    for (const FormProperty& property : object.properties) {
        out += property.name + " = ";
        AppendValue(out, property.value);
        out += '\n';
    }
    for (const FormObject& child : object.children) {
        AppendObject(out, child);
    }
    out += "end\n";
}

inline bool SameValue(const FormValue& a, const FormValue& b) {
    return a.kind == b.kind && a.integer == b.integer && a.text == b.text && a.members == b.members;
}

// Equal apart from line numbers, which the rewritten text lays out anew.
inline bool SameTree(const FormObject& a, const FormObject& b) {
    if (a.name != b.name || a.className != b.className ||
        a.properties.size() != b.properties.size() || a.children.size() != b.children.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.properties.size(); ++i) {
        if (a.properties[i].name != b.properties[i].name ||
            !SameValue(a.properties[i].value, b.properties[i].value)) {
            return false;
        }
    }
    for (std::size_t i = 0; i < a.children.size(); ++i) {
        if (!SameTree(a.children[i], b.children[i])) {
            return false;
        }
    }
    return true;
}

inline bool LinesWithin(const FormObject& object, int lines) {
    const auto within = [lines](int line) { return line >= 1 && line <= lines; };
    return within(object.line) &&
           std::all_of(object.properties.begin(), object.properties.end(),
                       [&](const FormProperty& p) { return within(p.line); }) &&
           std::all_of(object.children.begin(), object.children.end(),
                       [&](const FormObject& c) { return LinesWithin(c, lines); });
}

// A located message: "FILE, line N, at 'WORD': WHAT" with N a line of the text.
inline std::string MessageFailure(const std::string& message, int lines) {
    const std::string prefix = std::string(kFormFileName) + ", line ";
    if (message.rfind(prefix, 0) != 0) {
        return "the message does not start with the file and line: " + message;
    }
    std::size_t pos = prefix.size();
    long long line = 0;
    while (pos < message.size() && message[pos] >= '0' && message[pos] <= '9' && line <= lines) {
        line = line * 10 + (message[pos] - '0');
        ++pos;
    }
    if (line < 1 || line > lines) {
        return "the message names a line the text does not have: " + message;
    }
    if (message.compare(pos, 6, ", at '") != 0) {
        return "the message names no word: " + message;
    }
    return {};
}

} // namespace detail

// Empty when reading text either gives a tree that survives being written and read again, or
// raises the layer's Exception located at a line of the text; otherwise what went wrong.
inline std::string FormFileFailure(std::string_view text) {
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    FormObject tree;
    try {
        tree = ParseFormFile(kFormFileName, text);
    } catch (const Exception& error) {
        return detail::MessageFailure(error.Message(), lines);
    } catch (const std::exception& error) {
        return std::string("threw something other than Exception: ") + error.what();
    } catch (...) {
        return "threw something that is not even a std::exception";
    }
    if (!detail::LinesWithin(tree, lines)) {
        return "the tree holds a line number outside the text";
    }
    std::string rewritten;
    detail::AppendObject(rewritten, tree);
    try {
        if (!detail::SameTree(tree, ParseFormFile(kFormFileName, rewritten))) {
            return "the tree read back differs:\n" + rewritten;
        }
    } catch (const Exception& error) {
        return "the tree written back does not read: " + error.Message() + "\n" + rewritten;
    }
    return {};
}

} // namespace fuzzcheck
