// The main form driven through the layer on Qt's offscreen platform.
#include "CasePrinting.h"
#include "FormHarness.h"
#include "FormReader.h"
#include "PressAt.h"
#include "TApplication.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <typeinfo>

namespace {

constexpr QRgb black = 0xFF000000;
constexpr QRgb white = 0xFFFFFFFF;

class FormTest : public testing::Test {
protected:
    FormHarness ui;
    TForm1& form = *ui.form;

    [[nodiscard]] QRgb Background() const { return ColorToPixel(form.Color()); }

    // The pixels that differ between two pictures, as a bounding box.
    static QRect Changed(const QImage& before, const QImage& after) {
        QRect box;
        for (int y = 0; y < before.height(); ++y) {
            for (int x = 0; x < before.width(); ++x) {
                if (before.pixel(x, y) != after.pixel(x, y)) {
                    box |= QRect(x, y, 1, 1);
                }
            }
        }
        return box;
    }

    [[nodiscard]] std::vector<const std::type_info*> Kinds() const {
        std::vector<const std::type_info*> kinds;
        for (const auto& shape : form.Figures()) {
            const CShape& figure = *shape;
            kinds.push_back(&typeid(figure));
        }
        return kinds;
    }
};

TEST_F(FormTest, StartsWithBothFieldsAtTenAndNoError) {
    EXPECT_EQ(form.Edit1->Text(), "10");
    EXPECT_EQ(form.Edit2->Text(), "10");
    EXPECT_EQ(form.CircleSize(), 10);
    EXPECT_EQ(form.LineLength(), 10);
    EXPECT_TRUE(ui.boxes.Take().isEmpty());
    EXPECT_TRUE(form.Figures().empty());
    EXPECT_EQ(form.Caption(), "Form1");
}

TEST_F(FormTest, LayoutStandsInOneColumnWithLabelsOverTheirFields) {
    struct Expected {
        TControl* control;
        int left, top, width, height;
    };
    const Expected table[] = {
        {form.Edit2, 8, 24, 121, 21},
        {form.Edit1, 8, 80, 121, 21},
        {form.BitBtn1, 8, 120, 121, 25},
    };
    for (const auto& e : table) {
        EXPECT_EQ(
            QRect(e.control->Left(), e.control->Top(), e.control->Width(), e.control->Height()),
            QRect(e.left, e.top, e.width, e.height))
            << e.control->Name();
    }
    EXPECT_EQ(form.Label1->Caption(), "Радиус круга");
    EXPECT_EQ(form.Label2->Caption(), "Длина линии");
    EXPECT_EQ(form.BitBtn1->Caption(), "Очистка");
    for (const auto& [label, field] :
         {std::pair{form.Label1, form.Edit2}, {form.Label2, form.Edit1}}) {
        EXPECT_EQ(label->Left(), 8);
        EXPECT_LE(label->Top() + label->Height(), field->Top()) << label->Name();
        // The whole caption fits in the label, and the label in the window.
        EXPECT_GE(label->Width(), FormHarness::WidgetOf(label)->sizeHint().width());
        EXPECT_LE(label->Left() + label->Width(), form.ClientWidth());
    }
}

TEST_F(FormTest, TabOrderRunsFromTheLowerFieldToTheUpperFieldToTheButton) {
    QWidget* const edit1 = FormHarness::WidgetOf(form.Edit1);
    EXPECT_EQ(edit1->nextInFocusChain(), FormHarness::WidgetOf(form.Edit2));
    EXPECT_EQ(FormHarness::WidgetOf(form.Edit2)->nextInFocusChain(),
              FormHarness::WidgetOf(form.BitBtn1));
    ui.Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ui.Window()));
    EXPECT_EQ(QApplication::focusWidget(), edit1);
}

TEST_F(FormTest, LeftPressDrawsOneCircleAtOnceInsideItsBox) {
    const QImage before = ui.Surface();
    ui.Press({Qt::LeftButton}, {300, 200});
    ASSERT_EQ(form.Figures().size(), 1U);
    const auto& circle = dynamic_cast<const CCircle&>(*form.Figures().front());
    EXPECT_EQ((std::array{circle.x, circle.y, circle.size}), (std::array{300, 200, 10}));

    const QImage after = ui.Surface();
    // The box (295, 195, 305, 205) covers columns 295..304 and rows 195..204.
    EXPECT_EQ(Changed(before, after), QRect(QPoint(295, 195), QPoint(304, 204)));
    EXPECT_EQ(after.pixel(300, 200), white);
    EXPECT_EQ(after.pixel(295, 200), black);
    EXPECT_EQ(after.pixel(304, 200), black);
    EXPECT_EQ(after.pixel(300, 195), black);
    EXPECT_EQ(after.pixel(300, 204), black);
}

struct PressCase {
    const char* name;
    std::vector<Qt::MouseButton> held; // pressed in this order, each with the earlier held
    Qt::KeyboardModifiers keys;
    std::vector<const std::type_info*> made;

    friend void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }
};

class PressTest : public FormTest, public testing::WithParamInterface<PressCase> {};

TEST_P(PressTest, HeldButtonsDecideTheFigure) {
    const PressCase& c = GetParam();
    for (const Qt::MouseButton button : c.held) {
        QTest::mousePress(&ui.Area(), button, c.keys, {400, 150});
    }
    for (auto it = c.held.rbegin(); it != c.held.rend(); ++it) {
        QTest::mouseRelease(&ui.Area(), *it, c.keys, {400, 150});
    }
    FormHarness::Settle();
    EXPECT_EQ(Kinds(), c.made);
}

const std::type_info* const circle = &typeid(CCircle);
const std::type_info* const fork = &typeid(CCLC);

INSTANTIATE_TEST_SUITE_P(
    Buttons, PressTest,
    testing::Values(
        PressCase{"Left", {Qt::LeftButton}, {}, {circle}},
        PressCase{"Right", {Qt::RightButton}, {}, {fork}},
        PressCase{"Middle", {Qt::MiddleButton}, {}, {}},
        PressCase{"RightWhileLeftHeld", {Qt::LeftButton, Qt::RightButton}, {}, {circle, circle}},
        PressCase{"LeftWhileRightHeld", {Qt::RightButton, Qt::LeftButton}, {}, {fork, circle}},
        PressCase{"MiddleWhileLeftHeld", {Qt::LeftButton, Qt::MiddleButton}, {}, {circle, circle}},
        PressCase{"MiddleWhileRightHeld", {Qt::RightButton, Qt::MiddleButton}, {}, {fork, fork}},
        PressCase{"CtrlShiftAltLeft",
                  {Qt::LeftButton},
                  Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier,
                  {circle}},
        PressCase{"ShiftRight", {Qt::RightButton}, Qt::ShiftModifier, {fork}}),
    [](const testing::TestParamInfo<PressCase>& param) { return std::string(param.param.name); });

// How a platform may hand over the second press of a double click: Qt's widgets get it as a
// double-click event alone, a platform of its own may send a press as well, before or after.
enum class Delivery { PressOnly, DoubleClickOnly, PressThenDoubleClick, DoubleClickThenPress };

class DoubleClickTest : public FormTest, public testing::WithParamInterface<Delivery> {
protected:
    void Send(QEvent::Type type, QPoint at, ulong time) {
        QMouseEvent event(type, QPointF(at), ui.Area().mapToGlobal(QPointF(at)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        event.setTimestamp(time);
        QCoreApplication::sendEvent(&ui.Area(), &event);
    }

    // One click; the second of a pair as the delivery under test says.
    void Click(QPoint at, ulong time, bool second) {
        const Delivery delivery = second ? GetParam() : Delivery::PressOnly;
        if (delivery != Delivery::DoubleClickOnly && delivery != Delivery::DoubleClickThenPress) {
            Send(QEvent::MouseButtonPress, at, time);
        }
        if (delivery != Delivery::PressOnly) {
            Send(QEvent::MouseButtonDblClick, at, time);
        }
        if (delivery == Delivery::DoubleClickThenPress) {
            Send(QEvent::MouseButtonPress, at, time);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at),
                            ui.Area().mapToGlobal(QPointF(at)), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        release.setTimestamp(time + 1);
        QCoreApplication::sendEvent(&ui.Area(), &release);
    }
};

TEST_P(DoubleClickTest, EveryPressArrivesOnceAndTheSecondOfAPairIsMarkedDouble) {
    std::vector<bool> doubles;
    const TMouseEvent place = form.OnMouseDown;
    form.OnMouseDown = [&](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        doubles.push_back(shift.Contains(ssDouble));
        place(sender, button, shift, x, y);
    };
    // Four quick clicks at one place: two double clicks.
    Click({200, 200}, 1000, false);
    Click({200, 200}, 1020, true);
    Click({200, 200}, 1040, false);
    Click({200, 200}, 1060, true);
    FormHarness::Settle();
    EXPECT_EQ(doubles, (std::vector{false, true, false, true}));
    EXPECT_EQ(Kinds(), (std::vector{circle, circle, circle, circle}));
}

std::string NameOf(Delivery delivery) {
    constexpr std::array names{"PressOnly", "DoubleClickOnly", "PressThenDoubleClick",
                               "DoubleClickThenPress"};
    return names.at(static_cast<std::size_t>(delivery));
}

void PrintTo(Delivery delivery, std::ostream* out) {
    *out << NameOf(delivery);
}

INSTANTIATE_TEST_SUITE_P(Deliveries, DoubleClickTest,
                         testing::Values(Delivery::PressOnly, Delivery::DoubleClickOnly,
                                         Delivery::PressThenDoubleClick,
                                         Delivery::DoubleClickThenPress),
                         [](const testing::TestParamInfo<Delivery>& p) { return NameOf(p.param); });

TEST_F(FormTest, ClicksApartInTimeOrPlaceAreNoDoubleClick) {
    std::vector<bool> doubles;
    const TMouseEvent place = form.OnMouseDown;
    form.OnMouseDown = [&](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        doubles.push_back(shift.Contains(ssDouble));
        place(sender, button, shift, x, y);
    };
    const auto interval =
        static_cast<ulong>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    PressAt(ui.Area(), Qt::LeftButton, {200, 200}, 1000);
    PressAt(ui.Area(), Qt::LeftButton, {200, 200}, 1000 + interval + 1);   // too late
    PressAt(ui.Area(), Qt::LeftButton, {260, 200}, 1000 + interval + 20);  // too far
    PressAt(ui.Area(), Qt::RightButton, {260, 200}, 1000 + interval + 40); // another button
    FormHarness::Settle();
    EXPECT_EQ(doubles, (std::vector{false, false, false, false}));
}

TEST_F(FormTest, RightPressCopiesBothSettingsIntoTheFork) {
    ui.Press({Qt::RightButton}, {200, 50});
    ASSERT_EQ(form.Figures().size(), 1U);
    const auto& made = dynamic_cast<const CCLC&>(*form.Figures().front());
    EXPECT_EQ((std::array{made.x, made.y, made.size, made.length, made.angle}),
              (std::array{200, 50, 10, 10, 30}));
    const QImage after = ui.Surface();
    // End circles centred on (202, 59) and (198, 59); the arm runs from the anchor.
    EXPECT_EQ(after.pixel(200, 50), black);
    EXPECT_EQ(after.pixel(205, 59), white); // inside the right circle only
    EXPECT_EQ(after.pixel(206, 59), black); // its right outline, column 206 of box 197..207
    EXPECT_EQ(after.pixel(193, 59), black); // the left circle's left outline
}

TEST_F(FormTest, ChangingASettingChangesOnlyLaterFigures) {
    ui.Press({Qt::LeftButton}, {200, 200});
    ui.Key(form.Edit2, Qt::Key_End);
    ui.Type(form.Edit2, "0");
    ui.Type(form.Edit1, "0");
    EXPECT_EQ(form.CircleSize(), 100);
    EXPECT_EQ(form.LineLength(), 100);
    ui.Press({Qt::RightButton}, {500, 100});
    ASSERT_EQ(form.Figures().size(), 2U);
    EXPECT_EQ(dynamic_cast<const CCircle&>(*form.Figures()[0]).size, 10);
    EXPECT_EQ(dynamic_cast<const CCLC&>(*form.Figures()[1]).size, 100);
    EXPECT_EQ(dynamic_cast<const CCLC&>(*form.Figures()[1]).length, 100);

    // A repaint draws the older figures as they were placed.
    const QImage placed = ui.Surface();
    form.Invalidate();
    FormHarness::Settle();
    EXPECT_EQ(ui.Surface(), placed);
}

TEST_F(FormTest, LaterFiguresCoverEarlierOnesWhenPlacedAndOnRepaint) {
    ui.Key(form.Edit2, Qt::Key_Backspace);
    ui.Key(form.Edit2, Qt::Key_Backspace);
    ui.boxes.Take();
    ui.Type(form.Edit2, "40");
    ui.Press({Qt::LeftButton}, {300, 200}); // box 280..319
    ui.Press({Qt::LeftButton}, {330, 200}); // box 310..349: its fill covers the first's outline
    EXPECT_EQ(ui.Surface().pixel(319, 200), white);
    EXPECT_EQ(ui.Surface().pixel(310, 200), black);

    for (const QSize size : {QSize(690, 350), QSize(700, 380)}) {
        ui.Window().resize(size);
        FormHarness::Settle();
        ui.Window().repaint();
        EXPECT_EQ(ui.Surface().pixel(319, 200), white);
        EXPECT_EQ(ui.Surface().pixel(310, 200), black);
    }
}

TEST_F(FormTest, EmptyFieldShowsTheErrorOnceAndKeepsTheSetting) {
    ui.Key(form.Edit2, Qt::Key_End);
    ui.Key(form.Edit2, Qt::Key_Backspace);
    EXPECT_EQ(form.CircleSize(), 1);
    EXPECT_TRUE(ui.boxes.Take().isEmpty());

    ui.Key(form.Edit2, Qt::Key_Backspace);
    EXPECT_EQ(ui.boxes.Take(), QStringList{"'' is not a valid integer value"});
    EXPECT_EQ(ui.boxes.Titles().back(), "forkdraw");
    EXPECT_EQ(form.Edit2->Text(), "");
    EXPECT_EQ(form.CircleSize(), 1);

    ui.Type(form.Edit2, "5");
    EXPECT_EQ(form.CircleSize(), 5);
    EXPECT_TRUE(ui.boxes.Take().isEmpty());
}

TEST_F(FormTest, ErrorBoxClosesWithEscapeToo) {
    ui.boxes.Stop();
    ErrorBoxWatcher escaping(Qt::Key_Escape);
    form.Edit1->SetText("x");
    FormHarness::Settle();
    EXPECT_EQ(escaping.Take(), QStringList{"'x' is not a valid integer value"});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ui.Press({Qt::LeftButton}, {200, 200});
    EXPECT_EQ(form.Figures().size(), 1U);
}

struct TextCase {
    const char* text;
    bool accepted;
    int value;

    friend void PrintTo(const TextCase& c, std::ostream* out) {
        case_printing::PrintConversion(c.text, c.accepted ? std::optional(c.value) : std::nullopt,
                                       out);
    }
};

class FieldTextTest : public FormTest, public testing::WithParamInterface<TextCase> {};

TEST_P(FieldTextTest, ProgramSetTextIsConvertedLikeTypedText) {
    const TextCase& c = GetParam();
    form.Edit1->SetText(c.text);
    FormHarness::Settle();
    const QStringList boxes = ui.boxes.Take();
    if (c.accepted) {
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_EQ(form.LineLength(), c.value);
    } else {
        EXPECT_EQ(boxes, QStringList{QString("'%1' is not a valid integer value").arg(c.text)});
        EXPECT_EQ(form.LineLength(), 10);
        EXPECT_EQ(form.Edit1->Text(), c.text);
    }
}

// The grammar itself is the conversion's own table; here only that a text set by the program
// reaches it and that both outcomes come back to the form.
INSTANTIATE_TEST_SUITE_P(Texts, FieldTextTest,
                         testing::Values(TextCase{"-2147483648", true, -2147483647 - 1},
                                         TextCase{"2147483648", false, 0}));

TEST_F(FormTest, ClearButtonDeletesEveryFigureAndRepaintsAnEmptyDrawing) {
    const QImage empty = ui.Surface();
    ui.Press({Qt::LeftButton}, {200, 200});
    ui.Press({Qt::RightButton}, {400, 100});
    ASSERT_EQ(form.Figures().size(), 2U);
    form.BitBtn1->Click();
    FormHarness::Settle();
    EXPECT_TRUE(form.Figures().empty());
    EXPECT_EQ(ui.Surface(), empty);
}

TEST_F(FormTest, ClearButtonRepaintsEvenWithNoFigures) {
    const QImage empty = ui.Surface();
    form.Canvas()->Ellipse(100, 100, 150, 150); // drawn, but not a figure of the form
    FormHarness::Settle();
    ASSERT_NE(ui.Surface(), empty);
    QTest::mouseClick(FormHarness::WidgetOf(form.BitBtn1), Qt::LeftButton);
    FormHarness::Settle();
    EXPECT_EQ(ui.Surface(), empty);
}

TEST_F(FormTest, PressesOnTheControlsMakeNoFigure) {
    for (TControl* control : std::initializer_list<TControl*>{form.Label1, form.Label2, form.Edit1,
                                                              form.Edit2, form.BitBtn1}) {
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            QTest::mouseClick(FormHarness::WidgetOf(control), button, {}, {3, 3});
        }
    }
    FormHarness::Settle();
    EXPECT_TRUE(form.Figures().empty());
}

TEST_F(FormTest, KeyboardAloneClearsTheDrawing) {
    ui.Press({Qt::LeftButton}, {200, 200});
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        ui.Press({Qt::LeftButton}, {200, 200});
        ASSERT_FALSE(form.Figures().empty());
        QTest::keyClick(FormHarness::WidgetOf(form.BitBtn1), key);
        FormHarness::Settle();
        EXPECT_TRUE(form.Figures().empty()) << key;
    }
}

TEST_F(FormTest, HandlerErrorsOfAnyKindAreShownAndTheProgramCarriesOn) {
    ui.Press({Qt::LeftButton}, {200, 200});
    const TNotifyEvent cleared = form.BitBtn1->OnClick;
    struct Case {
        std::function<void()> raise;
        QString shown;
    };
    const Case table[] = {
        {[] { throw Exception("Layer error"); }, "Layer error"},
        {[] { throw std::runtime_error("Plain error"); }, "Plain error"},
        {[] { throw std::bad_alloc(); }, "Out of memory: the last action was not completed."},
        {[] { throw 42; }, "An unknown error occurred."},
    };
    for (const Case& c : table) {
        form.BitBtn1->OnClick = [&c](TObject*) { c.raise(); };
        form.BitBtn1->Click();
        FormHarness::Settle();
        EXPECT_EQ(ui.boxes.Take(), QStringList{c.shown});
        EXPECT_EQ(form.Figures().size(), 1U);
    }
    form.BitBtn1->OnClick = cleared;
    form.BitBtn1->Click();
    EXPECT_TRUE(form.Figures().empty());
}

TEST_F(FormTest, AnErrorWhileTheBoxIsOpenDoesNotStackASecondBox) {
    int opened = 0;
    form.BitBtn1->OnClick = [&](TObject*) {
        ++opened;
        if (opened == 1) {
            // Raised from inside the box's own event loop.
            QTimer::singleShot(0, [&] { form.BitBtn1->Click(); });
        }
        throw Exception("Boom " + std::to_string(opened));
    };
    form.BitBtn1->Click();
    FormHarness::Settle();
    EXPECT_EQ(ui.boxes.Take().size(), 1);
}

} // namespace

namespace {

QString AccessibleText(QWidget* widget, QAccessible::Text kind) {
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible != nullptr ? accessible->text(kind) : QString();
}

TEST_F(FormTest, ScreenReadersNameEachControlAndTheDrawingArea) {
    EXPECT_EQ(AccessibleText(FormHarness::WidgetOf(form.Edit2), QAccessible::Name), "Радиус круга");
    EXPECT_EQ(AccessibleText(FormHarness::WidgetOf(form.Edit1), QAccessible::Name), "Длина линии");
    EXPECT_EQ(AccessibleText(FormHarness::WidgetOf(form.BitBtn1), QAccessible::Name), "Очистка");
    EXPECT_EQ(AccessibleText(&ui.Window().Area(), QAccessible::Name), "Область рисования");
    EXPECT_TRUE(AccessibleText(&ui.Window().Area(), QAccessible::Description).startsWith("Левая"));
    // Each label names its field, and its mnemonic focuses that field.
    EXPECT_EQ(WidgetAs<QLabel>(*form.Label1).buddy(), FormHarness::WidgetOf(form.Edit2));
    EXPECT_EQ(WidgetAs<QLabel>(*form.Label2).buddy(), FormHarness::WidgetOf(form.Edit1));
}

class BrokenStartForm : public TForm {
public:
    explicit BrokenStartForm(TComponent* owner) : TForm(owner) {
        ReadForm(*this, "Broken.dfm", "object Form1: TForm1\n  Left = 'x'\nend\n",
                 Published("TForm1"));
    }
};

TEST_F(FormTest, AnErrorEscapingStartUpIsShownInTheErrorBox) {
    BrokenStartForm* broken = nullptr;
    try {
        Application->CreateForm(broken);
        FAIL() << "the broken form was built";
    } catch (Exception& exception) {
        Application->ShowException(&exception);
    }
    EXPECT_EQ(broken, nullptr);
    EXPECT_EQ(ui.boxes.Take(),
              QStringList{"Broken.dfm, line 2, at 'Left': Left must be an integer"});
}

} // namespace

namespace {

// The shift state a press hands to OnMouseDown: each modifier key as its own member, and the
// buttons held, the pressed one included.
TEST(ShiftStateTest, EachModifierAndButtonIsItsOwnMember) {
    FormHarness ui;
    std::optional<TShiftState> seen;
    ui.form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState shift, int, int) {
        seen = shift;
    };
    struct Case {
        Qt::KeyboardModifiers keys;
        Qt::MouseButton button;
        TShiftState expected;
    };
    for (const auto& [keys, button, expected] : {
             Case{Qt::ShiftModifier, Qt::LeftButton, {ssShift, ssLeft}},
             Case{Qt::ControlModifier, Qt::LeftButton, {ssCtrl, ssLeft}},
             Case{Qt::AltModifier, Qt::RightButton, {ssAlt, ssRight}},
             Case{Qt::ShiftModifier | Qt::ControlModifier,
                  Qt::MiddleButton,
                  {ssShift, ssCtrl, ssMiddle}},
             Case{Qt::NoModifier, Qt::RightButton, {ssRight}},
         }) {
        seen.reset();
        // Far apart, so that no two presses make a double click.
        static int x = 200;
        x += 40;
        ui.Press({button}, QPoint(x, 150), keys);
        ASSERT_TRUE(seen.has_value());
        EXPECT_EQ(*seen, expected) << "keys " << keys.toInt() << ", button " << button;
    }
}

} // namespace
