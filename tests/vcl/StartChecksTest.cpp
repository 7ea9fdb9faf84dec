// The start's checks on measured settings and limits: what each refuses, with which line and
// status, what it lets through, and which refusal comes first.
#include "StartChecks.h"

#include "CasePrinting.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Runs CheckStart on hand-built measures, so no result depends on the limits of the machine that
// runs the tests. The table gives each case its measures, the exact line expected or nullopt, and
// a status of 1 unless the row says 2. Most rows come from small builders that set one kind of
// measure and leave the rest at the defaults, which the first row shows to pass. The order test
// works the other way: it starts with every measure bad and mends them one by one, so each refusal
// has to appear in turn.
struct StartCase {
    const char* name;
    StartMeasures measured;
    std::optional<std::string> problem; // nullopt: the start goes on
    int status = 1;

    friend void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }
};

// Only the scale differs from the defaults, so a refusal in these rows can come from nothing else.
StartMeasures Scale(std::string value) {
    StartMeasures measured;
    measured.scaleFactor = std::move(value);
    return measured;
}

StartMeasures Dpi(std::string value) {
    StartMeasures measured;
    measured.fontDpi = std::move(value);
    return measured;
}

// What counts is the limit less the open ones: 20 - 4 leaves 16, just enough, and 20 - 5 leaves
// 15, which is refused. With 10 open under a limit of 3 the line must say 0 free, neither a
// negative count nor one wrapped round in the unsigned rlim_t.
StartMeasures Descriptors(rlim_t limit, long open) {
    StartMeasures measured;
    measured.descriptorLimit = limit;
    measured.openDescriptors = open;
    return measured;
}

// Takes bytes, while the line speaks of KiB: 128 << 10 is 131072 bytes and must be printed as 128.
StartMeasures Stack(rlim_t bytes) {
    StartMeasures measured;
    measured.stackLimit = bytes;
    return measured;
}

StartMeasures NoRoom() {
    StartMeasures measured;
    measured.roomToStart = false;
    return measured;
}

// The reason is free text, and the expected line repeats it unchanged between its parentheses.
StartMeasures NoThread() {
    StartMeasures measured;
    measured.threadRefusal = "Resource temporarily unavailable";
    return measured;
}

// Each value has to fail on its own, or the order test would skip a step: 0 is under 0.5, "x" is
// no number, 10 - 9 leaves 1 descriptor of the 16 needed, and 1024 bytes are far under 256 KiB.
StartMeasures Everything() {
    StartMeasures measured = NoThread();
    measured.scaleFactor = "0";
    measured.fontDpi = "x";
    measured.roomToStart = false;
    measured.descriptorLimit = 10;
    measured.openDescriptors = 9;
    measured.stackLimit = 1024;
    return measured;
}

// Each of these four lines needs a '%' for With to replace.
const std::string kScaleNumber = "QT_SCALE_FACTOR='%' is not a number: give a scale such as 1.5, "
                                 "or unset it";
const std::string kScaleRange = "QT_SCALE_FACTOR='%' is not a usable scale: give one from 0.5 "
                                "to 8, or unset it";
const std::string kDpiNumber = "QT_FONT_DPI='%' is not a whole number: give dots per inch such "
                               "as 144, or unset it";
const std::string kDpiRange = "QT_FONT_DPI='%' is not a usable density: give one from 48 to 768, "
                              "or unset it";

// The line with the value in place of its '%'.
std::string With(const std::string& line, const std::string& value) {
    // Only the first '%' is replaced, so 8.01 gives "QT_SCALE_FACTOR='8.01' is not a usable
    // scale...". A line without a '%' makes replace throw std::out_of_range, as find then returns
    // npos.
    std::string out = line;
    out.replace(out.find('%'), 1, value);
    return out;
}

class CheckStartTest : public testing::TestWithParam<StartCase> {};

TEST_P(CheckStartTest, RefusesWithOneLineAndItsStatusOrLetsTheStartGoOn) {
    const StartCase& c = GetParam();
    const std::optional<StartRefusal> refusal = CheckStart(c.measured);
    if (!c.problem) {
        // The text after << is evaluated only when the expectation fails, and then there is a
        // refusal to read from.
        EXPECT_FALSE(refusal.has_value()) << refusal->problem;
        return;
    }
    // ASSERT leaves the test here, since the lines below would otherwise read an empty optional.
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->problem, *c.problem);
    EXPECT_EQ(refusal->status, c.status);
    // Catches a line break that the table's own expected text might contain, which the comparison
    // above would let through.
    EXPECT_EQ(refusal->problem.find('\n'), std::string::npos) << "more than one line";
}

// A number outside the range ends with status 1, text that does not read as a number with 2. "inf"
// counts as a number out of range, but "1e999", too large for a double, as no number; a density
// too large for long is still out of range. The case names become test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Measures, CheckStartTest,
    testing::Values(
        StartCase{"NothingSetAndNoLowLimit", {}, std::nullopt},
        // The scale factor: numbers from 0.5 to 8, blanks around them allowed.
        StartCase{"ScaleInRange", Scale("1.5"), std::nullopt},
        StartCase{"ScaleAtTheLowestAndBlanks", Scale(" 0.5\t"), std::nullopt},
        StartCase{"ScaleAtTheHighest", Scale("8"), std::nullopt},
        StartCase{"OnlyBlanksAreUnset", Scale("  "), std::nullopt},
        StartCase{"ScaleZero", Scale("0"), With(kScaleRange, "0")},
        StartCase{"ScaleNegative", Scale("-1"), With(kScaleRange, "-1")},
        StartCase{"ScaleJustAbove", Scale("8.01"), With(kScaleRange, "8.01")},
        StartCase{"ScaleInfinite", Scale("inf"), With(kScaleRange, "inf")},
        StartCase{"ScaleTrimmedInTheLine", Scale(" 0 "), With(kScaleRange, "0")},
        StartCase{"ScaleNotANumber", Scale("nan"), With(kScaleNumber, "nan"), 2},
        StartCase{"ScaleWithAUnit", Scale("1.5x"), With(kScaleNumber, "1.5x"), 2},
        StartCase{"ScaleWords", Scale("large"), With(kScaleNumber, "large"), 2},
        StartCase{"ScaleBeyondDouble", Scale("1e999"), With(kScaleNumber, "1e999"), 2},
        // The font density: whole numbers from 48 to 768.
        StartCase{"DpiInRange", Dpi("144"), std::nullopt},
        StartCase{"DpiAtTheEdges", Dpi("48"), std::nullopt},
        StartCase{"DpiAtTheTop", Dpi("768"), std::nullopt},
        StartCase{"DpiBelow", Dpi("47"), With(kDpiRange, "47")},
        StartCase{"DpiAbove", Dpi("769"), With(kDpiRange, "769")},
        StartCase{"DpiNegative", Dpi("-96"), With(kDpiRange, "-96")},
        StartCase{"DpiBeyondLong", Dpi("99999999999999999999"),
                  With(kDpiRange, "99999999999999999999")},
        StartCase{"DpiNotWhole", Dpi("96.5"), With(kDpiNumber, "96.5"), 2},
        StartCase{"DpiWords", Dpi("high"), With(kDpiNumber, "high"), 2},
        // Memory, descriptors, stack and threads.
        StartCase{"NoRoomForQtsStart", NoRoom(),
                  "not enough memory to start: less than 40 MiB is free under the process's "
                  "memory limit"},
        StartCase{"JustEnoughDescriptors", Descriptors(20, 4), std::nullopt},
        StartCase{"OneDescriptorShort", Descriptors(20, 5),
                  "too few file descriptors: 15 of the limit of 20 are free, and at least 16 are "
                  "needed: raise it (ulimit -n)"},
        StartCase{"MoreOpenThanTheLimit", Descriptors(3, 10),
                  "too few file descriptors: 0 of the limit of 3 are free, and at least 16 are "
                  "needed: raise it (ulimit -n)"},
        StartCase{"SmallStack", Stack(rlim_t{128} << 10),
                  "the stack is limited to 128 KiB, and at least 256 KiB are needed: raise it "
                  "(ulimit -s)"},
        StartCase{"NoThread", NoThread(),
                  "cannot start a thread (Resource temporarily unavailable): the limit on "
                  "processes may be too low; raise it (ulimit -u)"},
        // With everything wrong, the settings come first, the scale before the density.
        StartCase{"TheScaleFirst", Everything(), With(kScaleRange, "0")}),
    [](const testing::TestParamInfo<StartCase>& each) { return std::string(each.param.name); });

// Each check gives way to the one before it, down the written order.
TEST(CheckStartOrderTest, EachRefusalWaitsForTheOnesBeforeIt) {
    StartMeasures measured = Everything();
    // Captures by reference, so every call checks the measures as they stand by then. No refusal
    // becomes an empty problem, which the last step expects.
    const auto problem = [&] { return CheckStart(measured).value_or(StartRefusal{"", 0}).problem; };
    measured.scaleFactor.clear();
    EXPECT_EQ(problem(), With(kDpiNumber, "x"));
    measured.fontDpi.clear();
    // rfind from position 0 can match only at the start, so this asks whether the line begins so;
    // the table checks the full wording.
    EXPECT_EQ(problem().rfind("not enough memory", 0), 0U) << problem();
    measured.roomToStart = true;
    EXPECT_EQ(problem().rfind("too few file descriptors", 0), 0U) << problem();
    // Without a limit the 9 open descriptors no longer matter, so their count can stay.
    measured.descriptorLimit.reset();
    EXPECT_EQ(problem().rfind("the stack is limited", 0), 0U) << problem();
    measured.stackLimit.reset();
    EXPECT_EQ(problem().rfind("cannot start a thread", 0), 0U) << problem();
    measured.threadRefusal.reset();
    EXPECT_EQ(problem(), "");
}

} // namespace
