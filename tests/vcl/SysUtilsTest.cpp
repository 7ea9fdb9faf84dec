// Text-to-integer conversion: the accepted grammar, the range, and the error's wording.
#include "SysUtils.h"

#include "CasePrinting.h"
#include "Exception.h"
#include "Raises.h"

#include <climits>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

// Checks the small text helpers on tables of literals: StrToInt, IntToStr, ExtractFileExt and
// SameText. A StrToInt case carries either the number expected or nullopt, and the one
// parameterised test turns nullopt into a demand for EConvertError with the offending text quoted.
// The other helpers have plain tests, as they have no refusals to check here.
struct Conversion {
    const char* text;
    std::optional<int> value; // nullopt: refused

    friend void PrintTo(const Conversion& c, std::ostream* out) {
        case_printing::PrintConversion(c.text, c.value, out);
    }
};

class StrToIntTest : public testing::TestWithParam<Conversion> {};

TEST_P(StrToIntTest, AcceptsExactlyAnOptionalMinusAndDigitsInRange) {
    const Conversion& c = GetParam();
    if (c.value) {
        EXPECT_EQ(StrToInt(c.text), *c.value);
        return;
    }
    // The text is quoted untrimmed, so a blank or line break in it shows up in the message. One
    // operand has to be a String, because two character pointers cannot be added.
    EXPECT_TRUE(Raises<EConvertError>([&] { static_cast<void>(StrToInt(c.text)); },
                                      "'" + String(c.text) + "' is not a valid integer value"))
        << "'" << c.text << "'";
}

// Leading zeros do not count towards the range, so a long run of them before 2147483647 still
// gives INT_MAX. INT_MIN is accepted although its digits without the minus exceed INT_MAX; one
// step further either way is refused. Digits of other scripts are refused too.
INSTANTIATE_TEST_SUITE_P(
    Texts, StrToIntTest,
    testing::Values(Conversion{"10", 10}, Conversion{"0", 0}, Conversion{"-0", 0},
                    Conversion{"007", 7}, Conversion{"0007", 7}, Conversion{"-15", -15},
                    Conversion{"2147483647", INT_MAX}, Conversion{"-2147483648", INT_MIN},
                    Conversion{"000000000000000002147483647", INT_MAX},
                    Conversion{"2147483648", std::nullopt}, Conversion{"-2147483649", std::nullopt},
                    Conversion{"99999999999999999999", std::nullopt}, Conversion{"", std::nullopt},
                    Conversion{"-", std::nullopt}, Conversion{"+5", std::nullopt},
                    Conversion{" 5", std::nullopt}, Conversion{"5 ", std::nullopt},
                    Conversion{"1 0", std::nullopt}, Conversion{"--5", std::nullopt},
                    Conversion{"5-", std::nullopt}, Conversion{"0x10", std::nullopt},
                    Conversion{"1e3", std::nullopt}, Conversion{"abc", std::nullopt},
                    Conversion{"١٢", std::nullopt}, Conversion{"12\n", std::nullopt}));

TEST(IntToStrTest, WritesPlainDecimal) {
    EXPECT_EQ(IntToStr(10), "10");
    // The suffix makes the literal a long long, wide enough for 2147483648 before the minus is
    // applied.
    EXPECT_EQ(IntToStr(-2147483648LL), "-2147483648");
    EXPECT_EQ(IntToStr(0), "0");
}

struct FileNameCase {
    const char* name;
    const char* extension;
};

TEST(ExtractFileExtTest, TakesTheLastDotOfTheLastPart) {
    // A dot counts only after the last slash and not as the first character of the name:
    // "/home/a.b/picture" and "dir/.hidden" have no extension, while "trailing." has a lone dot.
    for (const auto& [name, extension] :
         {FileNameCase{"picture.png", ".png"}, FileNameCase{"/home/a/picture.SVG", ".SVG"},
          FileNameCase{"archive.tar.gz", ".gz"}, FileNameCase{"picture", ""},
          FileNameCase{"/home/a.b/picture", ""}, FileNameCase{".hidden", ""},
          FileNameCase{"dir/.hidden", ""}, FileNameCase{"trailing.", "."}}) {
        EXPECT_EQ(ExtractFileExt(name), extension) << name;
    }
}

TEST(SameTextTest, IgnoresTheCaseOfAsciiLettersOnly) {
    EXPECT_TRUE(SameText(".SVG", ".svg"));
    EXPECT_TRUE(SameText("", ""));
    EXPECT_FALSE(SameText(".svg", ".svgz"));
    EXPECT_FALSE(SameText(".png", ".svg"));
    // Bytes outside ASCII are compared as they are.
    EXPECT_FALSE(SameText("\xD0\x9F", "\xD0\xBF"));
}

} // namespace
