// The -geometry option: its value's grammar, from a table of texts, and its removal from the
// arguments Qt reads.
#include "session-qt/GeometryOption.h"

#include "CasePrinting.h"

#include <QString>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Qt's largest widget side, where every number of the option is capped.
constexpr int kCap = (1 << 24) - 1;

struct GeometryCase {
    const char* text;
    std::optional<GeometryRequest> read; // nullopt: refused

    friend void PrintTo(const GeometryCase& c, std::ostream* out) {
        case_printing::PrintQuoted(c.text, out);
        *out << (c.read ? " is read" : " is refused");
    }
};

GeometryRequest Size(int width, int height) {
    return {width, height, std::nullopt, std::nullopt, false, false};
}

GeometryRequest Place(int x, int y, bool fromRight = false, bool fromBottom = false) {
    return {std::nullopt, std::nullopt, x, y, fromRight, fromBottom};
}

GeometryRequest Both(int width, int height, GeometryRequest place) {
    place.width = width;
    place.height = height;
    return place;
}

class ParseGeometryTest : public testing::TestWithParam<GeometryCase> {};

TEST_P(ParseGeometryTest, ReadsXsGeometryOrRefusesIt) {
    const GeometryCase& c = GetParam();
    const std::optional<GeometryRequest> read = ParseGeometry(QString::fromUtf8(c.text));
    ASSERT_EQ(read.has_value(), c.read.has_value());
    if (!read) {
        return;
    }
    EXPECT_EQ(read->width, c.read->width);
    EXPECT_EQ(read->height, c.read->height);
    EXPECT_EQ(read->x, c.read->x);
    EXPECT_EQ(read->y, c.read->y);
    EXPECT_EQ(read->fromRight, c.read->fromRight);
    EXPECT_EQ(read->fromBottom, c.read->fromBottom);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseGeometryTest,
    testing::Values(
        // Each half alone and both, with the optional '=' and either 'x'.
        GeometryCase{"600x400", Size(600, 400)}, GeometryCase{"600X400", Size(600, 400)},
        GeometryCase{"=600x400", Size(600, 400)}, GeometryCase{"+20+30", Place(20, 30)},
        GeometryCase{"600x400+20+30", Both(600, 400, Place(20, 30))},
        GeometryCase{"=1x1+0+0", Both(1, 1, Place(0, 0))},
        // A minus counts from the right or bottom edge; -0 is that edge itself.
        GeometryCase{"-20-30", Place(20, 30, true, true)},
        GeometryCase{"600x400-0+5", Both(600, 400, Place(0, 5, true, false))},
        GeometryCase{"+5-0", Place(5, 0, false, true)},
        // Eight digits are taken, capped at the widget limit; a ninth is refused, so that no
        // number near the 32-bit range ever reaches the arithmetic.
        GeometryCase{"99999999x99999999", Size(kCap, kCap)},
        GeometryCase{"16777216x16777215", Size(kCap, kCap)},
        GeometryCase{"+99999999-99999999", Place(kCap, kCap, false, true)},
        GeometryCase{"00000600x00000400", Size(600, 400)},
        GeometryCase{"123456789x10", std::nullopt}, GeometryCase{"2147483648x1", std::nullopt},
        GeometryCase{"+1+4294967296", std::nullopt},
        // A side of 0, and negative sizes, which the grammar has no place for.
        GeometryCase{"0x400", std::nullopt}, GeometryCase{"600x0", std::nullopt},
        GeometryCase{"-600x400", std::nullopt}, GeometryCase{"600x-400", std::nullopt},
        // Nothing, half a half, and garbage around or inside it.
        GeometryCase{"", std::nullopt}, GeometryCase{"=", std::nullopt},
        GeometryCase{"600", std::nullopt}, GeometryCase{"600x", std::nullopt},
        GeometryCase{"x400", std::nullopt}, GeometryCase{"600x400+20", std::nullopt},
        GeometryCase{"+20", std::nullopt}, GeometryCase{"==600x400", std::nullopt},
        GeometryCase{" 600x400", std::nullopt}, GeometryCase{"600x400 ", std::nullopt},
        GeometryCase{"600x400junk", std::nullopt}, GeometryCase{"600*400", std::nullopt},
        GeometryCase{"600\xC3\x97"
                     "400",
                     std::nullopt},
        GeometryCase{"6e2x400", std::nullopt},
        GeometryCase{"\xEF\xBC\x96\xEF\xBC\x90\xEF\xBC\x90x400", std::nullopt},
        GeometryCase{"+-20+30", std::nullopt}, GeometryCase{"600x400++20+30", std::nullopt},
        GeometryCase{"abc", std::nullopt}));

struct RemovalCase {
    std::vector<std::string> argv;
    std::vector<std::string> left;

    friend void PrintTo(const RemovalCase& c, std::ostream* out) {
        for (const std::string& argument : c.argv) {
            case_printing::PrintQuoted(argument, out);
            *out << ' ';
        }
    }
};

class RemoveGeometryOptionsTest : public testing::TestWithParam<RemovalCase> {};

TEST_P(RemoveGeometryOptionsTest, TakesOutTheOptionAndItsValueOnly) {
    RemovalCase c = GetParam();
    std::vector<char*> argv;
    for (std::string& argument : c.argv) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    RemoveGeometryOptions(argv);
    ASSERT_FALSE(argv.empty());
    EXPECT_EQ(argv.back(), nullptr);
    const std::vector<std::string> left(argv.begin(), argv.end() - 1);
    EXPECT_EQ(left, c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, RemoveGeometryOptionsTest,
    testing::Values(
        RemovalCase{{"p", "-geometry", "600x400", "-style", "fusion"}, {"p", "-style", "fusion"}},
        RemovalCase{{"p", "--geometry", "600x400"}, {"p"}},
        RemovalCase{{"p", "-geometry=600x400", "-style", "fusion"}, {"p", "-style", "fusion"}},
        RemovalCase{{"p", "--qwindowgeometry=+1+2"}, {"p"}},
        RemovalCase{{"p", "-qwindowgeometry", "+1+2", "-geometry", "1x1"}, {"p"}},
        // The last argument, with no value after it.
        RemovalCase{{"p", "-style", "fusion", "-geometry"}, {"p", "-style", "fusion"}},
        // Other options and words, and the program's own name, stay.
        RemovalCase{{"p", "-geometryx", "1", "geometry", "2"},
                    {"p", "-geometryx", "1", "geometry", "2"}},
        RemovalCase{{"-geometry", "-display", ":1"}, {"-geometry", "-display", ":1"}},
        RemovalCase{{"p"}, {"p"}}));

} // namespace
