// A long run of edits, valid and invalid, typed and set by the program, with presses between
// them. A model built on the reference reading of the grammar says after every step what the
// settings, the fields, the figures and the error boxes must be.
#include "FormHarness.h"
#include "ReferenceStrToInt.h"
#include "SurfaceExpectation.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

enum class Action { Type, Backspace, SetText, PressLeft, PressRight };
enum class Setting { Length, Size };

struct Step {
    Action action;
    Setting field = Setting::Length;
    std::string text; // typed or set
    int count = 0;    // backspaces
    QPoint at;        // presses
};

Step Type(Setting field, std::string text) {
    return {Action::Type, field, std::move(text), 0, {}};
}
Step Backspace(Setting field, int count) {
    return {Action::Backspace, field, {}, count, {}};
}
Step Set(Setting field, std::string text) {
    return {Action::SetText, field, std::move(text), 0, {}};
}
Step Left(int x, int y) {
    return {Action::PressLeft, {}, {}, 0, {x, y}};
}
Step Right(int x, int y) {
    return {Action::PressRight, {}, {}, 0, {x, y}};
}

constexpr Setting L = Setting::Length;
constexpr Setting S = Setting::Size;

const std::vector<Step>& Steps() {
    static const std::vector<Step> steps{
        Left(200, 100),
        Type(S, "5"),    // "105"
        Backspace(S, 3), // "10", "1", then "" is refused
        Type(S, "-"),    // a lone minus is refused
        Type(S, "7"),    // "-7"
        Right(300, 150),
        Set(L, "abc"),
        Set(L, "2147483648"),
        Set(L, "-2147483648"),
        Right(400, 200),
        Set(L, " 12"),
        Set(L, "+12"),
        Set(L, "12"),
        Set(L, "12"), // the same text again: no change, so no error and no conversion
        Type(L, "x"),
        Type(L, "9"),
        Backspace(L, 2),
        Left(500, 250),
        Set(S, "1ж"),
        Backspace(S, 1), // the whole Cyrillic letter goes, "1" is left
        Set(S, "٣"),     // an Arabic-Indic three is no digit of the grammar
        Set(S, ""),
        Type(S, "0000000000000000000042"),
        Left(250, 300),
        Type(S, "99999999"), // the value leaves the 32-bit range part way through
        Right(350, 80),
        Backspace(S, 35), // past the empty field: backspaces there change nothing
        Type(L, "  "),
        Left(600, 300),
        Set(L, "-0"),
        Set(S, "2147483647"),
        Right(450, 120),
        Type(S, "0"),
        Backspace(S, 1),
        Set(L, "1 0"),
        Type(L, "-"),
        Set(L, "-"),
        Backspace(L, 1),
        Type(L, "-2147483649"),
        Left(150, 340),
        Backspace(L, 1),
        Right(640, 60),
        Set(S, "9"),
        Set(L, "20"),
        Right(320, 220),
    };
    return steps;
}

struct Figure {
    bool fork;
    int x, y, size, length;
    bool operator==(const Figure&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Figure& f) {
    return out << (f.fork ? "fork(" : "circle(") << f.x << ", " << f.y << ", " << f.size
               << (f.fork ? ", " + std::to_string(f.length) : std::string()) << ')';
}

// What the program must hold: each field's text and setting, the figures, and the boxes.
class Model {
public:
    void Apply(const Step& step) {
        boxes_.clear();
        Field& field = fields_[step.field == Setting::Length ? 0 : 1];
        switch (step.action) {
        case Action::Type:
            for (const char c : step.text) {
                Change(field, field.text + c);
            }
            break;
        case Action::Backspace:
            for (int i = 0; i < step.count && !field.text.empty(); ++i) {
                std::string shorter = field.text;
                // One character goes, however many bytes of UTF-8 it takes.
                while (!shorter.empty() &&
                       (static_cast<unsigned char>(shorter.back()) & 0xC0U) == 0x80U) {
                    shorter.pop_back();
                }
                shorter.pop_back();
                Change(field, shorter);
            }
            break;
        case Action::SetText:
            if (step.text != field.text) {
                Change(field, step.text);
            }
            break;
        case Action::PressLeft:
            figures_.push_back({false, step.at.x(), step.at.y(), fields_[1].value, 0});
            break;
        case Action::PressRight:
            figures_.push_back(
                {true, step.at.x(), step.at.y(), fields_[1].value, fields_[0].value});
            break;
        }
    }

    [[nodiscard]] const std::string& Text(Setting s) const { return Of(s).text; }
    [[nodiscard]] int Value(Setting s) const { return Of(s).value; }
    [[nodiscard]] const std::vector<Figure>& Figures() const { return figures_; }
    [[nodiscard]] const QStringList& Boxes() const { return boxes_; }
    [[nodiscard]] int BoxesInAll() const { return boxesInAll_; }

private:
    struct Field {
        std::string text = "10";
        int value = 10;
    };

    [[nodiscard]] const Field& Of(Setting s) const { return fields_[s == Setting::Length ? 0 : 1]; }

    // Every change of a field's text is converted; only a valid text moves the setting.
    void Change(Field& field, std::string text) {
        field.text = std::move(text);
        if (const auto value = reference::StrToInt(field.text)) {
            field.value = *value;
        } else {
            boxes_ << QString::fromStdString(reference::RefusalMessage(field.text));
            ++boxesInAll_;
        }
    }

    std::array<Field, 2> fields_;
    std::vector<Figure> figures_;
    QStringList boxes_;
    int boxesInAll_ = 0;
};

class ErrorSequenceTest : public testing::Test {
protected:
    FormHarness ui;
    TForm1& form = *ui.form;

    [[nodiscard]] TEdit* Edit(Setting s) const {
        return s == Setting::Length ? form.Edit1 : form.Edit2;
    }

    void Perform(const Step& step) {
        switch (step.action) {
        case Action::Type:
            ui.Type(Edit(step.field), QString::fromStdString(step.text));
            break;
        case Action::Backspace:
            for (int i = 0; i < step.count; ++i) {
                ui.Key(Edit(step.field), Qt::Key_Backspace);
            }
            break;
        case Action::SetText:
            Edit(step.field)->SetText(step.text);
            FormHarness::Settle();
            break;
        case Action::PressLeft:
            ui.Press({Qt::LeftButton}, step.at);
            break;
        case Action::PressRight:
            ui.Press({Qt::RightButton}, step.at);
            break;
        }
    }

    [[nodiscard]] std::vector<Figure> Held() const {
        std::vector<Figure> held;
        for (const auto& shape : form.Figures()) {
            if (const auto* fork = dynamic_cast<const CCLC*>(shape.get())) {
                held.push_back({true, fork->x, fork->y, fork->size, fork->length});
            } else if (const auto* circle = dynamic_cast<const CCircle*>(shape.get())) {
                held.push_back({false, circle->x, circle->y, circle->size, 0});
            }
        }
        return held;
    }
};

TEST_F(ErrorSequenceTest, EveryStepLeavesSettingsFieldsFiguresAndBoxesAsTheModelSays) {
    Model model;
    for (std::size_t i = 0; i < Steps().size(); ++i) {
        const Step& step = Steps()[i];
        SCOPED_TRACE("step " + std::to_string(i));
        model.Apply(step);
        Perform(step);
        EXPECT_EQ(ui.boxes.Take(), model.Boxes());
        EXPECT_EQ(form.Edit1->Text(), model.Text(L));
        EXPECT_EQ(form.Edit2->Text(), model.Text(S));
        EXPECT_EQ(form.LineLength(), model.Value(L));
        EXPECT_EQ(form.CircleSize(), model.Value(S));
        ASSERT_EQ(Held(), model.Figures());
    }
    // The run is meant to show many errors among the valid edits.
    EXPECT_GE(model.BoxesInAll(), 20);
    EXPECT_GE(model.Figures().size(), 10U);

    // Every figure is drawn again as placed.
    form.Invalidate();
    ui.Window().Area().repaint();
    const QImage expected = reliability::Redrawn(form, ui.Surface(), form.Color(),
                                                 *form.Canvas()->Pen(), *form.Canvas()->Brush());
    EXPECT_EQ(reliability::Compare(ui.Surface(), expected).pixels, 0);
}

} // namespace
