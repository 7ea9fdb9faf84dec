// A small recursive-descent reader of the form file's text format.
#include "FormFile.h"

#include "Exception.h"

#include <charconv>
#include <cstddef>
#include <optional>
#include <system_error>

namespace {

// Deeper nesting than any form needs is refused rather than allowed to exhaust the stack.
constexpr int maxDepth = 32;
// Longer words are cut in messages so that an error box stays readable.
constexpr std::size_t maxWordInMessage = 40;

// Compares ASCII ranges, so neither a byte of a multi-byte UTF-8 character nor the '\0' that Peek
// gives at the end can be part of a name.
bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsIdentChar(char c) {
    return IsIdentStart(c) || IsDigit(c);
}

// Expects a code up to 0x10FFFF that is no surrogate, which ReadString checks first. 1056 is
// 0x420, so it takes two bytes: 0xC0 | 0x10 = 0xD0, then 0x80 | 0x20 = 0xA0.
void AppendUtf8(String& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Walks the text once with a single position, one method for each construct. Spaces are skipped
// between tokens, but line breaks only where a construct may end, so a property must fit on one
// line.
class Reader {
public:
    Reader(std::string_view fileName, std::string_view text) : fileName_(fileName), text_(text) {}

    FormObject ReadFile() {
        SkipBlank();
        FormObject root = ReadObject(0);
        SkipBlank();
        if (!AtEnd()) {
            Fail(Word(), "text after the last 'end'");
        }
        return root;
    }

private:
    [[noreturn]] void Fail(std::string_view word, std::string_view what) const {
        ThrowFormError(fileName_, line_, word, what);
    }
    [[noreturn]] void Fail(std::string_view word,
                           std::initializer_list<std::string_view> what) const {
        ThrowFormError(fileName_, line_, word, what);
    }

    [[nodiscard]] bool AtEnd() const { return pos_ >= text_.size(); }
    // Gives '\0' at the end, which matches no token, so scanning loops stop there without a bounds
    // check of their own.
    [[nodiscard]] char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    // The word at the current position, for messages: up to the next blank.
    [[nodiscard]] std::string_view Word() const {
        if (AtEnd()) {
            return "end of file";
        }
        if (Peek() == '\n' || Peek() == '\r') {
            return "end of line";
        }
        std::size_t end = pos_;
        while (end < text_.size() && text_[end] != ' ' && text_[end] != '\t' &&
               text_[end] != '\r' && text_[end] != '\n' && end - pos_ < maxWordInMessage) {
            ++end;
        }
        // On a space or tab the loop takes nothing, so that one character is returned rather than
        // an empty word.
        return end == pos_ ? text_.substr(pos_, 1) : text_.substr(pos_, end - pos_);
    }

    void SkipSpaces() {
        while (Peek() == ' ' || Peek() == '\t' || Peek() == '\r') {
            ++pos_;
        }
    }
    // The one place that steps over a line break, which keeps line_ in step with pos_.
    void SkipBlank() {
        for (;;) {
            SkipSpaces();
            if (Peek() != '\n') {
                return;
            }
            ++pos_;
            ++line_;
        }
    }
    // Also skips the blank lines that follow, leaving the position at the first word of the next
    // statement. On an error the line break is still unread, so the message names the right line.
    void ExpectLineEnd() {
        SkipSpaces();
        if (AtEnd()) {
            return;
        }
        if (Peek() != '\n') {
            Fail(Word(), "expected the end of the line");
        }
        SkipBlank();
    }

    // Moves the position only when it finds a name. The result is a view into text_, not a copy.
    std::optional<std::string_view> TryIdentifier() {
        if (!IsIdentStart(Peek())) {
            return std::nullopt;
        }
        const std::size_t start = pos_;
        while (IsIdentChar(Peek())) {
            ++pos_;
        }
        return text_.substr(start, pos_ - start);
    }
    std::string_view Identifier(std::string_view what) {
        if (auto ident = TryIdentifier()) {
            return *ident;
        }
        Fail(Word(), what);
    }
    // Allows no blanks around the dots: "Font.Style" is one name, while "Font. Style" fails after
    // the dot.
    String DottedName() {
        String name(Identifier("expected a property name"));
        while (Peek() == '.') {
            ++pos_;
            name += '.';
            name += Identifier("expected a name after '.'");
        }
        return name;
    }
    void Expect(char c, std::string_view what) {
        SkipSpaces();
        if (Peek() != c) {
            Fail(Word(), what);
        }
        ++pos_;
        SkipSpaces();
    }

    // The root has depth 0, so 32 levels are accepted and a 33rd is refused.
    FormObject ReadObject(int depth) {
        if (depth >= maxDepth) {
            Fail(Word(), "objects nested too deeply");
        }
        FormObject object;
        object.line = line_;
        const auto keyword = TryIdentifier();
        // An empty optional also differs from "object". A wrong keyword is already consumed, so
        // the message takes it from the optional; otherwise Word() names what stands there.
        if (keyword != "object") {
            Fail(keyword ? *keyword : Word(), "expected 'object'");
        }
        SkipSpaces();
        object.name = Identifier("expected the object's name");
        Expect(':', "expected ':' after the object's name");
        object.className = Identifier("expected the object's class");
        ExpectLineEnd();
        for (;;) {
            if (AtEnd()) {
                Fail(Word(), {"missing 'end' of object '", object.name, "'"});
            }
            // Remembered because the word must be read to tell the three cases apart, while
            // ReadObject and ReadProperty each expect to read it themselves.
            const std::size_t start = pos_;
            const auto word = TryIdentifier();
            // Whole words are compared, so a property called "endpoint" does not close the object.
            if (word == "end") {
                ExpectLineEnd();
                return object;
            }
            pos_ = start;
            if (word == "object") {
                object.children.push_back(ReadObject(depth + 1));
            } else {
                // Text that starts with no name comes here too, and ReadProperty reports it.
                object.properties.push_back(ReadProperty());
            }
        }
    }

    FormProperty ReadProperty() {
        FormProperty property;
        // Taken before ExpectLineEnd moves on to a later line; PropertyReader uses it to locate
        // errors in the value.
        property.line = line_;
        property.name = DottedName();
        Expect('=', "expected '=' after the property name");
        property.value = ReadValue();
        ExpectLineEnd();
        return property;
    }

    // The first character decides the kind. Just the field belonging to that kind is filled; the
    // others stay zero or empty.
    FormValue ReadValue() {
        const char c = Peek();
        if (c == '\'' || c == '#') {
            return {FormValue::Kind::Text, 0, ReadString(), {}};
        }
        if (c == '-' || IsDigit(c)) {
            return {FormValue::Kind::Integer, ReadInteger(), {}, {}};
        }
        if (c == '[') {
            return {FormValue::Kind::Set, 0, {}, ReadSet()};
        }
        if (auto ident = TryIdentifier()) {
            return {FormValue::Kind::Identifier, 0, String(*ident), {}};
        }
        Fail(Word(), "expected a value");
    }

    std::int64_t ReadInteger() {
        // Taken before the position moves, so that an error shows the whole word, "12abc" rather
        // than "abc".
        const std::string_view word = Word();
        const std::size_t start = pos_;
        if (Peek() == '-') {
            ++pos_;
        }
        while (IsDigit(Peek())) {
            ++pos_;
        }
        std::int64_t value = 0;
        const char* const first = text_.data() + start;
        const char* const last = text_.data() + pos_;
        const auto [end, error] = std::from_chars(first, last, value);
        if (error == std::errc::result_out_of_range) {
            Fail(word, "integer out of range");
        }
        // A lone "-" fails in from_chars. "12abc" converts to 12 but is refused for the letter
        // that follows.
        if (error != std::errc{} || end != last || IsIdentChar(Peek())) {
            Fail(word, "malformed integer");
        }
        return value;
    }

    // Joins quoted pieces and character codes that touch: 'It'#39's' gives It's. A blank between
    // pieces ends the string, and the caller then fails on the rest of the line.
    String ReadString() {
        const std::string_view word = Word();
        String out;
        for (;;) {
            if (Peek() == '\'') {
                ++pos_;
                for (;;) {
                    if (AtEnd() || Peek() == '\n') {
                        Fail(word, "unterminated string");
                    }
                    const char ch = text_[pos_++];
                    // A quote ends the piece unless another follows at once; then the second is
                    // skipped and one quote is added to the text.
                    if (ch == '\'') {
                        if (Peek() != '\'') {
                            break;
                        }
                        ++pos_;
                    }
                    out += ch;
                }
            } else if (Peek() == '#') {
                ++pos_;
                std::uint32_t code = 0;
                const char* const first = text_.data() + pos_;
                const char* const last = text_.data() + text_.size();
                const auto [end, error] = std::from_chars(first, last, code);
                // Surrogates have no UTF-8 form, so a character above 0xFFFF must be written as
                // one code, not as a pair. A missing number fails as well.
                if (error != std::errc{} || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
                    Fail(word, "bad character code");
                }
                pos_ += static_cast<std::size_t>(end - first);
                AppendUtf8(out, code);
            } else {
                return out;
            }
        }
    }

    // Called with the position on '['. Members keep their written order, and repeats are kept.
    std::vector<String> ReadSet() {
        ++pos_;
        SkipSpaces();
        std::vector<String> members;
        if (Peek() == ']') {
            ++pos_;
            return members;
        }
        for (;;) {
            members.emplace_back(Identifier("expected a set member"));
            SkipSpaces();
            if (Peek() == ']') {
                ++pos_;
                return members;
            }
            // Another member must follow the comma, so "[a,]" is refused.
            Expect(',', "expected ',' or ']' in a set");
        }
    }

    // Both views borrow the caller's text, which must outlive the reader. The tree holds its own
    // strings and does not depend on it.
    std::string_view fileName_;
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

} // namespace

FormObject ParseFormFile(std::string_view fileName, std::string_view text) {
    return Reader(fileName, text).ReadFile();
}

void ThrowFormError(std::string_view fileName, int line, std::string_view word,
                    std::string_view what) {
    // The braces choose the overload that takes parts; without them this function would call
    // itself.
    ThrowFormError(fileName, line, word, {what});
}

void ThrowFormError(std::string_view fileName, int line, std::string_view word,
                    std::initializer_list<std::string_view> what) {
    String message(fileName);
    message += ", line " + std::to_string(line) + ", at '";
    message += word;
    message += "': ";
    for (const std::string_view part : what) {
        message += part;
    }
    throw Exception(message);
}
