// The form file reader: what it builds from good text, and where it points at broken text.
#include "FormFile.h"

#include "Exception.h"
#include "Raises.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// Feeds ParseFormFile text from string literals and checks both sides of it: the tree of objects,
// properties and children built from good text, and the message for broken text. The file name
// passed in serves the messages, which have the shape "file, line N, at 'word': reason". Line
// numbers count from 1 and are also kept in the tree, for objects and properties alike. A last
// test sets a bound on how deep objects may nest.
TEST(FormFileTest, ReadsObjectsPropertiesAndEveryValueKind) {
    const FormObject form = ParseFormFile("Test.dfm", R"(object Form1: TForm1
  Left = -300
  Caption = 'It''s'#1056' ok'
  Color = clBtnFace
  Font.Style = [fsBold, fsItalic]
  Empty = []
  object Edit1: TEdit
    TabOrder = 0
  end
end
)");
    EXPECT_EQ(form.name, "Form1");
    EXPECT_EQ(form.className, "TForm1");
    // Stops before the indexing below if the count is off. Edit1's TabOrder belongs to the child
    // and is not among these five.
    ASSERT_EQ(form.properties.size(), 5U);
    EXPECT_EQ(form.properties[0].name, "Left");
    EXPECT_EQ(form.properties[0].value.integer, -300);
    EXPECT_EQ(form.properties[0].line, 2);
    EXPECT_EQ(form.properties[1].value.kind, FormValue::Kind::Text);
    // The doubled quote stands for one, #1056 is the Cyrillic letter U+0420, and the adjoining
    // pieces become one text with no gap between them.
    EXPECT_EQ(form.properties[1].value.text, "It'sР ok");
    EXPECT_EQ(form.properties[2].value.kind, FormValue::Kind::Identifier);
    EXPECT_EQ(form.properties[2].value.text, "clBtnFace");
    EXPECT_EQ(form.properties[3].name, "Font.Style");
    // Members keep their written order. The outer parentheses stop the macro from splitting its
    // arguments at the comma inside the braces.
    EXPECT_EQ(form.properties[3].value.members, (std::vector<String>{"fsBold", "fsItalic"}));
    EXPECT_TRUE(form.properties[4].value.members.empty());
    ASSERT_EQ(form.children.size(), 1U);
    EXPECT_EQ(form.children[0].className, "TEdit");
    EXPECT_EQ(form.children[0].line, 7);
}

struct Broken {
    const char* name;
    const char* text;
    const char* message;

    friend void PrintTo(const Broken& c, std::ostream* out) { *out << c.name; }
};

class BrokenFormFileTest : public testing::TestWithParam<Broken> {};

TEST_P(BrokenFormFileTest, NamesFileLineAndWord) {
    // The lambda needs no capture because GetParam is a static member of the fixture.
    EXPECT_TRUE(
        Raises<Exception>([] { static_cast<void>(ParseFormFile("Unit1.dfm", GetParam().text)); },
                          GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BrokenFormFileTest,
    testing::Values(Broken{"Empty", "", "Unit1.dfm, line 1, at 'end of file': expected 'object'"},
                    Broken{"NoEnd", "object A: TB\n  X = 1\n",
                           "Unit1.dfm, line 3, at 'end of file': missing 'end' of object 'A'"},
                    Broken{"NoColon", "object A TB\nend\n",
                           "Unit1.dfm, line 1, at 'TB': expected ':' after the object's name"},
                    Broken{"NoEquals", "object A: TB\n  Left 3\nend\n",
                           "Unit1.dfm, line 2, at '3': expected '=' after the property name"},
                    Broken{"NoValue", "object A: TB\n  Left =\nend\n",
                           "Unit1.dfm, line 2, at 'end of line': expected a value"},
                    Broken{"BadValue", "object A: TB\n  Left = ?\nend\n",
                           "Unit1.dfm, line 2, at '?': expected a value"},
                    Broken{"OpenString", "object A: TB\n  Caption = 'abc\nend\n",
                           "Unit1.dfm, line 2, at ''abc': unterminated string"},
                    Broken{"BadCode", "object A: TB\n  Caption = #55296\nend\n",
                           "Unit1.dfm, line 2, at '#55296': bad character code"},
                    Broken{"HugeInteger", "object A: TB\n  Left = 99999999999999999999\nend\n",
                           "Unit1.dfm, line 2, at '99999999999999999999': integer out of range"},
                    Broken{"DigitsThenLetters", "object A: TB\n  Left = 12ab\nend\n",
                           "Unit1.dfm, line 2, at '12ab': malformed integer"},
                    Broken{"OpenSet", "object A: TB\n  S = [a, \nend\n",
                           "Unit1.dfm, line 2, at 'end of line': expected a set member"},
                    Broken{"TrailingText", "object A: TB\nend\nobject B: TC\nend\n",
                           "Unit1.dfm, line 3, at 'object': text after the last 'end'"},
                    Broken{"TwoValues", "object A: TB\n  Left = 1 2\nend\n",
                           "Unit1.dfm, line 2, at '2': expected the end of the line"}),
    [](const testing::TestParamInfo<Broken>& param) { return std::string(param.param.name); });

TEST(FormFileTest, RefusesNestingDeeperThanAnyForm) {
    String text;
    // No object is closed, so each opens inside the one before and the text goes 100 levels deep.
    for (int i = 0; i < 100; ++i) {
        text += "object A: TB\n";
    }
    EXPECT_THROW(static_cast<void>(ParseFormFile("Deep.dfm", text)), Exception);
}

} // namespace
