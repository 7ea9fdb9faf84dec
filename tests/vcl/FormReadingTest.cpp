// A form built from form-file text: controls bound to fields, handlers to events, errors located.
#include "Exception.h"
#include "FormReader.h"
#include "Raises.h"
#include "TApplication.h"
#include "TBitBtn.h"
#include "TEdit.h"
#include "TForm.h"
#include "TLabel.h"
#include "qt/FormWindow.h"
#include "qt/TestHooks.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// Builds a form from form-file text and checks either what came of it or how it was refused. The
// constructor publishes the fields and handlers under the names the text may use, then hands them
// to ReadForm, so they must be registered before the read. Good texts are checked through the
// bound fields, the form's properties and the two counters the handlers raise. Broken texts make
// the constructor throw, and the exception's message is compared in full.
class TTestForm : public TForm {
public:
    // All three start null, and a pointer is set just when the text holds an object of its name. A
    // test can thus tell an object that was made from one the text never mentioned.
    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    int clicks = 0;
    int downs = 0;

    explicit TTestForm(std::string_view text) : TForm(Application) {
        Published names("TTestForm");
        // The types count as well as the names. Edit1 is a TEdit pointer, so "object Edit1:
        // TLabel" is refused, and Clicked is a TNotifyEvent, so it cannot be given to OnMouseDown.
        names.Field("Label1", Label1)
            .Field("Edit1", Edit1)
            .Field("BitBtn1", BitBtn1)
            .Handler("Clicked", TNotifyEvent([this](TObject*) { ++clicks; }))
            .Handler("Down", TMouseEvent([this](TObject*, TMouseButton, TShiftState, int, int) {
                         ++downs;
                     }));
        // The text comes from memory; "Test.dfm" is the name that the error messages begin with.
        ReadForm(*this, "Test.dfm", text, names);
    }
};

TEST(FormReadingTest, CreatesTheControlsAndBindsTheirHandlers) {
    TTestForm form(R"(object Test: TTestForm
  Left = 10
  Top = 20
  Width = 300
  Height = 200
  Caption = 'T'#1077'st'
  Font.Height = -11
  Font.Style = [fsBold]
  OnMouseDown = Down
  object Edit1: TEdit
    Left = 5
    Top = 6
    Width = 70
    Height = 21
    Text = 'x'
    TabOrder = 1
  end
  object BitBtn1: TBitBtn
    Caption = 'Go'
    OnClick = Clicked
    TabOrder = 0
  end
end
)");
    // 1077 is the decimal code of U+0435, the Cyrillic letter that looks like a Latin e. The
    // expected caption holds that letter too, so retyping it as plain "Test" would make the
    // comparison fail.
    EXPECT_EQ(form.Caption(), "Tеst");
    EXPECT_EQ((std::array{form.Left(), form.Top(), form.Width(), form.Height()}),
              (std::array{10, 20, 300, 200}));
    EXPECT_TRUE(form.Font().Bold);
    ASSERT_NE(form.Edit1, nullptr);
    ASSERT_NE(form.BitBtn1, nullptr);
    // A published field without an object in the text is no error; it just stays null.
    EXPECT_EQ(form.Label1, nullptr);
    EXPECT_EQ(form.Edit1->Text(), "x");
    EXPECT_EQ((std::array{form.Edit1->Left(), form.Edit1->Top(), form.Edit1->Width()}),
              (std::array{5, 6, 70}));
    form.BitBtn1->Click();
    EXPECT_EQ(form.clicks, 1);
    // The event is called directly with made-up arguments, which shows the binding to Down without
    // a real mouse press.
    form.OnMouseDown(&form, mbLeft, {ssLeft}, 1, 1);
    EXPECT_EQ(form.downs, 1);
    EXPECT_EQ(form.Controls().size(), 2U);
    // The lowest TabOrder, not the first in the file, takes the first focus.
    QWidget* const button = &WidgetOf(*form.BitBtn1);
    // For a window, focusWidget() is the child that will have the focus once the window is active,
    // so the form need not be shown here.
    EXPECT_EQ(WindowOf(form).focusWidget(), button);
}

TEST(FormReadingTest, LabelGrowsToItsCaption) {
    TTestForm form("object Test: TTestForm\n  object Label1: TLabel\n    Width = 3\n"
                   "    Height = 2\n    Caption = 'A caption far longer than three pixels'\n"
                   "  end\nend\n");
    // The exact width depends on the font, so the bound is loose: far above the 3 in the text, yet
    // well within a caption of this length.
    EXPECT_GT(form.Label1->Width(), 100);
    EXPECT_GT(form.Label1->Height(), 2);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct Broken {
    const char* name;
    const char* body; // inside "object Test: TTestForm" ... "end"
    const char* message;

    friend void PrintTo(const Broken& c, std::ostream* out) { *out << c.name; }
};

class BrokenFormTest : public testing::TestWithParam<Broken> {};

TEST_P(BrokenFormTest, RefusesWithFileLineAndWord) {
    const String text = String("object Test: TTestForm\n") + GetParam().body + "end\n";
    EXPECT_TRUE(Raises<Exception>([&] { TTestForm form(text); }, GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BrokenFormTest,
    testing::Values(
        Broken{"UnknownClass", "  object Edit1: TMemo\n  end\n",
               "Test.dfm, line 2, at 'TMemo': unknown class"},
        Broken{"Unpublished", "  object Edit9: TEdit\n  end\n",
               "Test.dfm, line 2, at 'Edit9': the form publishes no field of this name"},
        Broken{"FieldOfAnotherClass", "  object Edit1: TLabel\n  end\n",
               "Test.dfm, line 2, at 'Edit1': the form's field of this name is not a TLabel"},
        Broken{"UnknownProperty", "  Wobble = 3\n",
               "Test.dfm, line 2, at 'Wobble': unknown property of TTestForm"},
        Broken{"UnknownControlProperty", "  object Edit1: TEdit\n    Caption = 'x'\n  end\n",
               "Test.dfm, line 3, at 'Caption': unknown property of TEdit"},
        Broken{"WrongKind", "  Left = 'ten'\n",
               "Test.dfm, line 2, at 'Left': Left must be an integer"},
        Broken{"UnknownHandler", "  OnCreate = Nowhere\n",
               "Test.dfm, line 2, at 'Nowhere': the form publishes no handler of this name"},
        Broken{"HandlerOfAnotherKind", "  OnMouseDown = Clicked\n",
               "Test.dfm, line 2, at 'Clicked': this handler does not fit OnMouseDown"},
        Broken{"UnknownColour", "  Color = clPurple\n",
               "Test.dfm, line 2, at 'clPurple': unknown colour"},
        Broken{"UnknownStyle", "  Font.Style = [fsWavy]\n",
               "Test.dfm, line 2, at 'fsWavy': unknown font style"},
        Broken{"UnknownCharset", "  Font.Charset = RUSSIAN_CHARSET\n",
               "Test.dfm, line 2, at 'RUSSIAN_CHARSET': unknown character set"},
        Broken{"TwiceTheSameName", "  object Edit1: TEdit\n  end\n  object Edit1: TEdit\n  end\n",
               "Test.dfm, line 4, at 'Edit1': a second object of this name"},
        Broken{"OutOfRange", "  Width = 3000000000\n",
               "Test.dfm, line 2, at 'Width': integer out of range"},
        Broken{"NestedInAControl",
               "  object Edit1: TEdit\n    object BitBtn1: TBitBtn\n    end\n  end\n",
               "Test.dfm, line 3, at 'BitBtn1': a TEdit cannot hold other objects"}),
    [](const testing::TestParamInfo<Broken>& param) { return std::string(param.param.name); });

TEST(FormReadingTest, RefusesAFileForAnotherForm) {
    EXPECT_TRUE(Raises<Exception>([] { TTestForm form("object Form1: TForm1\nend\n"); },
                                  "Test.dfm, line 1, at 'TForm1': the form file describes "
                                  "another class than TTestForm"));
}

} // namespace
