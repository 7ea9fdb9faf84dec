// The middle elision of long messages, from a table: ends kept, characters never cut apart.
#include "MessageText.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct ElideCase {
    const char* name;
    std::string text;
    std::size_t keep;
    std::string shown;
};

const std::string e = std::string(kEllipsis);

TEST(ElideMiddleTest, KeepsBothEndsAndCutsNoCharacter) {
    const std::string digits(300, '7');
    const std::string message = "'" + digits + "' is not a valid integer value";
    const ElideCase cases[] = {
        {"Empty", "", 4, ""},
        {"ShorterThanKeep", "abc", 4, "abc"},
        {"ExactlyKeep", "abcd", 4, "abcd"},
        {"OneOver", "abcde", 4, "ab" + e + "de"},
        {"OddKeepGivesTheEndTheExtra", "abcdefgh", 5, "ab" + e + "fgh"},
        {"KeepOne", "abcdefgh", 1, e + "h"},
        {"KeepNone", "abcdefgh", 0, e},
        {"QuoteKeepsItsStartAndTheMessageEnd", message, 64,
         "'" + std::string(31, '7') + e + "77' is not a valid integer value"},
        // Cyrillic letters are two bytes each, a CJK one three, an emoji four.
        {"TwoByteCharacters", "абвгдежз", 4, "аб" + e + "жз"},
        {"MixedWidths", "a\u4e00b\U0001F600c\u4e01d", 4, "a\u4e00" + e + "\u4e01d"},
        {"ShortInCharactersThoughLongInBytes", "жжжж", 4, "жжжж"},
        // A stray continuation byte and a cut-off lead byte each count as one.
        {"InvalidBytes", "\x80\x80xyz\xd0", 4, "\x80\x80" + e + "z\xd0"},
    };
    for (const ElideCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ElideMiddle(c.text, c.keep), c.shown);
    }
}

} // namespace
