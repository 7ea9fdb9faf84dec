// The typed reader on single properties: colours by name and number, and the four bounds.
#include "PropertyReader.h"

#include "Bounds.h"
#include "Exception.h"
#include "FormFile.h"
#include "Raises.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

// The first property of an object holding only `line`, which is line 2 of its file.
FormProperty PropertyOf(std::string_view line) {
    // The property is returned by value, so it outlives the parsed object it came from. at()
    // throws if the line gave no property, where plain indexing would be undefined.
    return ParseFormFile("Test.dfm", "object A: TB\n  " + String(line) + "\nend\n")
        .properties.at(0);
}

// Either the value or the message is used, never both: rows with a value leave the message empty.
struct Colour {
    const char* name;
    const char* line;
    std::optional<std::uint32_t> value; // empty: refused with message
    const char* message;

    friend void PrintTo(const Colour& c, std::ostream* out) { *out << c.name; }
};

class ColourTest : public testing::TestWithParam<Colour> {};

TEST_P(ColourTest, ReadsNamesAndNumbersInRangeAndRefusesTheRest) {
    // The property and the names are locals declared ahead of the reader, so they outlive it.
    const FormProperty property = PropertyOf(GetParam().line);
    const Published names("TB");
    const PropertyReader reader("Test.dfm", property, names);
    if (GetParam().value) {
        // System colours have the top bit set, as in 0x8000000F; comparing as unsigned keeps the
        // sign out of it.
        EXPECT_EQ(static_cast<std::uint32_t>(reader.Color()), *GetParam().value);
    } else {
        EXPECT_TRUE(
            Raises<Exception>([&] { static_cast<void>(reader.Color()); }, GetParam().message));
    }
}

// A number may go up to 16777215, which is 0xFFFFFF, and 16777216 is refused, yet the name
// clBtnFace gives a value far above that. The limit therefore holds for written numbers, not for
// named colours. An unknown name is itself the word in the message; the other refusals give the
// property's name.
INSTANTIATE_TEST_SUITE_P(
    Values, ColourTest,
    testing::Values(Colour{"SystemName", "Color = clBtnFace", 0x8000000FU, ""},
                    Colour{"PlainName", "Color = clWhite", 0xFFFFFFU, ""},
                    Colour{"Zero", "Color = 0", 0U, ""},
                    Colour{"LargestNumber", "Color = 16777215", 0xFFFFFFU, ""},
                    Colour{"NumberTooLarge", "Color = 16777216", std::nullopt,
                           "Test.dfm, line 2, at 'Color': colour out of range"},
                    Colour{"Negative", "Color = -1", std::nullopt,
                           "Test.dfm, line 2, at 'Color': colour out of range"},
                    Colour{"UnknownName", "Color = clPurple", std::nullopt,
                           "Test.dfm, line 2, at 'clPurple': unknown colour"},
                    Colour{"String", "Color = 'red'", std::nullopt,
                           "Test.dfm, line 2, at 'Color': Color must be an identifier"}),
    [](const testing::TestParamInfo<Colour>& param) { return std::string(param.param.name); });

TEST(BoundsTest, EachBoundSetsOnlyItselfAndOtherPropertiesLeaveThemAlone) {
    const Published names("TB");
    // Passes on the result of ReadBounds: true when the property was one of the four bounds, false
    // when it was left for others.
    const auto read = [&](std::string_view line, Bounds& bounds) {
        const FormProperty property = PropertyOf(line);
        return ReadBounds(PropertyReader("Test.dfm", property, names), bounds);
    };
    // Four different starting values, so a write to the wrong bound shows.
    Bounds bounds{1, 2, 3, 4};
    EXPECT_TRUE(read("Left = -2147483648", bounds));
    EXPECT_TRUE(read("Height = 2147483647", bounds));
    // The word Left is only the value here; the property's name decides.
    EXPECT_FALSE(read("Caption = 'Left'", bounds));
    // The lowest int is written as a subtraction because 2147483648 alone is no int, and the array
    // needs all its elements of one type.
    EXPECT_EQ((std::array{bounds.left, bounds.top, bounds.width, bounds.height}),
              (std::array{-2147483647 - 1, 2, 3, 2147483647}));
    EXPECT_TRUE(read("Top = 5", bounds));
    EXPECT_TRUE(read("Width = 6", bounds));
    EXPECT_EQ((std::array{bounds.top, bounds.width}), (std::array{5, 6}));
}

TEST(BoundsTest, RefusesWhatIsNoIntOfTheirs) {
    const Published names("TB");
    Bounds bounds{};
    // std::pair turns the literals into character pointers, so both pairs have the same type
    // despite their different lengths, as the list needs. The first value is one above the largest
    // int, the second no number at all.
    for (const auto& [line, message] :
         {std::pair{"Width = 2147483648", "Test.dfm, line 2, at 'Width': integer out of range"},
          std::pair{"Top = 'x'", "Test.dfm, line 2, at 'Top': Top must be an integer"}}) {
        const FormProperty property = PropertyOf(line);
        EXPECT_TRUE(Raises<Exception>(
            [&] {
                static_cast<void>(ReadBounds(PropertyReader("Test.dfm", property, names), bounds));
            },
            message))
            << line;
    }
}

} // namespace
