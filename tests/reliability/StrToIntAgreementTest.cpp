// StrToInt against an independent reading of its grammar, on every short text over a small
// alphabet, on long runs of digits, and at the edges of the 32-bit range.
#include "FuzzChecks.h"
#include "ReferenceStrToInt.h"

#include <array>
#include <climits>
#include <cstddef>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Texts in failure messages, with bytes that would not print shown as escapes.
std::string Printable(std::string_view text) {
    std::ostringstream out;
    out << '"';
    for (const char c : text.substr(0, 80)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out << c;
        } else {
            out << "\\x" << std::hex << static_cast<int>(byte) << std::dec;
        }
    }
    out << (text.size() > 80 ? "\"... (" + std::to_string(text.size()) + " bytes)" : "\"");
    return out.str();
}

// Checks every text, reporting the first few disagreements and how many there were in all.
class Agreement {
public:
    void Check(std::string_view text) {
        ++tried_;
        const std::string failure = fuzzcheck::StrToIntFailure(text);
        if (failure.empty()) {
            return;
        }
        ++failed_;
        if (failures_.size() < 10) {
            failures_.push_back(Printable(text) + ": " + failure);
        }
    }

    [[nodiscard]] std::size_t Tried() const { return tried_; }

    [[nodiscard]] testing::AssertionResult AllAgreed() const {
        if (failed_ == 0) {
            return testing::AssertionSuccess() << tried_ << " texts";
        }
        auto result = testing::AssertionFailure();
        result << failed_ << " of " << tried_ << " texts disagree, among them:";
        for (const std::string& failure : failures_) {
            result << "\n  " << failure;
        }
        return result;
    }

private:
    std::size_t tried_ = 0;
    std::size_t failed_ = 0;
    std::vector<std::string> failures_;
};

// Each symbol is one byte or one whole UTF-8 character: digits, both signs, a blank, a letter,
// a NUL (which a conversion through a C string would stop at), a Cyrillic letter and an
// Arabic-Indic digit three, which is a digit to Unicode but not to the grammar.
constexpr std::array<std::string_view, 10> kSymbols{
    "0", "7", "9", "-", "+", " ", "x", std::string_view("\0", 1), "ж", "٣"};

void AllTextsOf(std::size_t length, std::string& prefix, Agreement& agreement) {
    if (length == 0) {
        agreement.Check(prefix);
        return;
    }
    for (const std::string_view symbol : kSymbols) {
        prefix += symbol;
        AllTextsOf(length - 1, prefix, agreement);
        prefix.resize(prefix.size() - symbol.size());
    }
}

TEST(StrToIntAgreementTest, EveryTextOfUpToFiveSymbols) {
    Agreement agreement;
    std::string text;
    for (std::size_t length = 0; length <= 5; ++length) {
        AllTextsOf(length, text, agreement);
    }
    EXPECT_EQ(agreement.Tried(), 111111U);
    EXPECT_TRUE(agreement.AllAgreed());
    RecordProperty("texts", static_cast<int>(agreement.Tried()));
}

TEST(StrToIntAgreementTest, EveryLengthUpToThreeThousand) {
    Agreement agreement;
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> digit(0, 9);
    for (std::size_t n = 1; n <= 3000; ++n) {
        const std::string zeros(n, '0');
        agreement.Check(std::string(n, '9'));
        agreement.Check(zeros);
        agreement.Check("-" + zeros);
        agreement.Check("1" + std::string(n - 1, '0'));
        agreement.Check(zeros + "2147483647");
        agreement.Check(zeros + "2147483648");
        agreement.Check("-" + zeros + "2147483648");
        agreement.Check("-" + zeros + "2147483649");
        agreement.Check(zeros + "7x");
        agreement.Check(" " + zeros + "7");
        std::string digits;
        for (std::size_t i = 0; i < n; ++i) {
            digits += static_cast<char>('0' + digit(random));
        }
        agreement.Check(digits);
        agreement.Check("-" + digits);
        // A random run of mostly zeros keeps short values at every length.
        std::string sparse(n, '0');
        sparse[n - 1 - static_cast<std::size_t>(digit(random)) % n] = '5';
        agreement.Check(sparse);
    }
    EXPECT_TRUE(agreement.AllAgreed());
    RecordProperty("texts", static_cast<int>(agreement.Tried()));
}

struct Edge {
    std::string text;
    std::optional<int> value; // nullopt: refused
};

// The table states the answers outright, so it checks the reference as much as StrToInt.
std::vector<Edge> Edges() {
    const std::string manyZeros(5000, '0');
    return {
        {"2147483647", INT_MAX},
        {"-2147483647", -INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"-" + manyZeros + "2147483648", INT_MIN},
        {manyZeros + "2147483647", INT_MAX},
        {manyZeros + "2147483648", std::nullopt},
        {"-" + manyZeros + "2147483649", std::nullopt},
        {"-" + manyZeros, 0},
        {"21474836470", std::nullopt},
        // Values that a parser wrapping at 32 or 64 bits would read as small numbers.
        {"4294967295", std::nullopt},
        {"4294967296", std::nullopt},
        {"-4294967296", std::nullopt},
        {"4294967306", std::nullopt},
        {"9223372036854775807", std::nullopt},
        {"-9223372036854775808", std::nullopt},
        {"18446744073709551616", std::nullopt},
        {"18446744073709551626", std::nullopt},
        {"-0", 0},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"--1", std::nullopt},
        {"+2147483647", std::nullopt},
        {std::string("1\0", 2), std::nullopt},
        {std::string("\0"
                     "1",
                     2),
         std::nullopt},
    };
}

TEST(StrToIntAgreementTest, EdgesOfTheRange) {
    for (const Edge& edge : Edges()) {
        SCOPED_TRACE(Printable(edge.text));
        EXPECT_EQ(reference::StrToInt(edge.text), edge.value);
        EXPECT_EQ(fuzzcheck::StrToIntFailure(edge.text), "");
    }
}

} // namespace
