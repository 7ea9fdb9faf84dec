// Handlers that throw what the layer never raises itself (std::bad_alloc, a standard error, an
// int, a C string) as well as the layer's own errors, bound to each event the form raises: the
// error box says what happened, once, and the figures, the fields and the settings survive and
// keep working.
#include "FormHarness.h"
#include "SurfaceExpectation.h"

#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>

namespace {

// Replaces one of the form's event handlers with one that throws, sets that event off, and checks
// that a single error box appears while figures, fields and settings stay intact. Each case pairs
// an event with an index into the table of throwers. The test first places three figures and saves
// the program's handlers, then provokes the error, and last puts the handlers back to show that
// presses, typing and the button still work. The settings stay at 30 and 20 until that last part,
// which is how later checks tell a kept setting from a changed field.
struct Thrower {
    const char* name;
    std::function<void()> raise;
    // The full text of the box, compared exactly. A thrown value that is not a standard exception
    // or one of the layer's own has no message to show, so it gets a general text.
    QString shown;
};

// Built on first call, so the case names can read the table while tests are being registered,
// whatever the order of static initialization.
const std::vector<Thrower>& Throwers() {
    static const std::vector<Thrower> throwers{
        {"BadAlloc", [] { throw std::bad_alloc(); },
         "Out of memory: the last action was not completed."},
        {"RuntimeError", [] { throw std::runtime_error("the disk is on fire"); },
         "the disk is on fire"},
        {"OutOfRange", [] { throw std::out_of_range("index 7 of 3"); }, "index 7 of 3"},
        {"Int", [] { throw 42; }, "An unknown error occurred."},
        {"CString", [] { throw "a bare string"; }, "An unknown error occurred."},
        {"LayerException", [] { throw Exception("Layer error"); }, "Layer error"},
        {"ConvertError", [] { throw EConvertError("'q' is not a valid integer value"); },
         "'q' is not a valid integer value"},
    };
    return throwers;
}

// The order matters: NameOf uses the enumerator's value as an index into its list of names.
enum class Event { TypedChange, SetTextChange, ButtonClick, MouseDown, Paint };

class ForeignExceptionTest : public testing::TestWithParam<std::tuple<Event, std::size_t>> {
protected:
    FormHarness ui;
    TForm1& form = *ui.form;

    [[nodiscard]] QImage Expected() const {
        return reliability::Redrawn(form, ui.Surface(), form.Color(), *form.Canvas()->Pen(),
                                    *form.Canvas()->Brush());
    }
    void Repaint() const {
        form.Invalidate();
        ui.Window().Area().repaint();
    }
    // Addresses, not values: comparing them later proves that the figures are the same objects in
    // the same order, not equal copies.
    [[nodiscard]] std::vector<const CShape*> Shapes() const {
        std::vector<const CShape*> shapes;
        for (const auto& shape : form.Figures()) {
            shapes.push_back(shape.get());
        }
        return shapes;
    }
};

TEST_P(ForeignExceptionTest, ErrorIsShownOnceAndNothingIsLost) {
    const auto [event, index] = GetParam();
    const Thrower& thrower = Throwers()[index];

    form.Edit1->SetText("30");
    form.Edit2->SetText("20");
    ui.Press({Qt::LeftButton}, {200, 100});
    ui.Press({Qt::RightButton}, {300, 150});
    ui.Press({Qt::LeftButton}, {400, 250});
    ASSERT_TRUE(ui.boxes.Take().isEmpty());
    const std::vector<const CShape*> before = Shapes();
    const QImage drawn = ui.Surface();
    const TNotifyEvent change1 = form.Edit1->OnChange;
    const TNotifyEvent change2 = form.Edit2->OnChange;
    const TNotifyEvent click = form.BitBtn1->OnClick;
    const TNotifyEvent paint = form.OnPaint;
    const TMouseEvent mouseDown = form.OnMouseDown;

    // Taking any arguments lets one lambda serve both TNotifyEvent and TMouseEvent. The reference
    // it holds stays valid because the table is static.
    const auto raise = [&thrower](auto&&...) { thrower.raise(); };
    std::string edit1 = "30";
    std::string edit2 = "20";
    switch (event) {
    case Event::TypedChange:
        form.Edit1->OnChange = raise;
        ui.Type(form.Edit1, "7");
        // The field takes the character before its handler throws, so "30" becomes "307". The
        // handler that would convert the text has been replaced, so LineLength stays at 30.
        edit1 = "307";
        break;
    case Event::SetTextChange:
        form.Edit2->OnChange = raise;
        form.Edit2->SetText("77");
        FormHarness::Settle();
        edit2 = "77";
        break;
    case Event::ButtonClick:
        form.BitBtn1->OnClick = raise;
        QTest::mouseClick(FormHarness::WidgetOf(form.BitBtn1), Qt::LeftButton);
        FormHarness::Settle();
        break;
    case Event::MouseDown:
        form.OnMouseDown = raise;
        ui.Press({Qt::LeftButton}, {500, 300});
        break;
    case Event::Paint:
        form.OnPaint = raise;
        Repaint();
        FormHarness::Settle();
        break;
    }
    // Comparing with a list of one fails on a missing box as well as on a second one.
    EXPECT_EQ(ui.boxes.Take(), QStringList{thrower.shown});
    EXPECT_EQ(ui.boxes.Titles().back(), "forkdraw");

    // The very same figures, the fields as the user left them, the settings as they were.
    EXPECT_EQ(Shapes(), before);
    EXPECT_EQ(form.Edit1->Text(), edit1);
    EXPECT_EQ(form.Edit2->Text(), edit2);
    EXPECT_EQ(form.LineLength(), 30);
    EXPECT_EQ(form.CircleSize(), 20);
    // In the Paint case the throwing handler ran in place of the one that draws, so the surface
    // can't be expected to match until the repaint below.
    if (event != Event::Paint) {
        EXPECT_EQ(reliability::Compare(ui.Surface(), drawn).pixels, 0);
    }

    // With the program's own handlers back in place, everything answers as before.
    form.Edit1->OnChange = change1;
    form.Edit2->OnChange = change2;
    form.BitBtn1->OnClick = click;
    form.OnPaint = paint;
    form.OnMouseDown = mouseDown;
    Repaint();
    EXPECT_EQ(reliability::Compare(ui.Surface(), drawn).pixels, 0);
    ui.Press({Qt::LeftButton}, {500, 300});
    ASSERT_EQ(form.Figures().size(), before.size() + 1);
    // Still 20 even after SetTextChange, where the field reads "77": restoring the handler does
    // not convert text that is already there.
    EXPECT_EQ(dynamic_cast<const CCircle&>(*form.Figures().back()).size, 20);
    EXPECT_EQ(reliability::Compare(ui.Surface(), Expected()).pixels, 0);
    ui.Type(form.Edit2, "5");
    // Typing converts the whole field again, so the size becomes 205, or 775 after SetTextChange.
    EXPECT_EQ(form.CircleSize(), std::stoi(edit2 + "5"));
    EXPECT_TRUE(ui.boxes.Take().isEmpty());
    form.BitBtn1->Click();
    EXPECT_TRUE(form.Figures().empty());
}

const char* NameOf(Event event) {
    static constexpr const char* events[] = {"TypedChange", "SetTextChange", "ButtonClick",
                                             "MouseDown", "Paint"};
    return events[static_cast<int>(event)];
}

// The thrower by its name, not by its place in the table.
void PrintTo(const std::tuple<Event, std::size_t>& param, std::ostream* out) {
    *out << NameOf(std::get<0>(param)) << ", " << Throwers()[std::get<1>(param)].name;
}

// Gives names such as Paint_Int. GoogleTest wants them unique and made of letters, digits and
// underscores, which limits what a thrower's name may hold.
std::string CaseName(const testing::TestParamInfo<std::tuple<Event, std::size_t>>& info) {
    return std::string(NameOf(std::get<0>(info.param))) + "_" +
           Throwers()[std::get<1>(info.param)].name;
}

// Five events by seven throwers make 35 cases. The range's end is exclusive and written by hand,
// so a thrower added to the table is run only once the 7 is raised too.
INSTANTIATE_TEST_SUITE_P(EveryEventAndThrow, ForeignExceptionTest,
                         testing::Combine(testing::Values(Event::TypedChange, Event::SetTextChange,
                                                          Event::ButtonClick, Event::MouseDown,
                                                          Event::Paint),
                                          testing::Range<std::size_t>(0, 7)),
                         CaseName);

} // namespace
