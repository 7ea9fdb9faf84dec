// Undo and redo through the keys: after any sequence of presses, clears, typing, undos and redos
// the form holds what a plain model of the history says, and its surface is, pixel for pixel,
// what a whole repaint of the figures that remain gives.
#include "FormHarness.h"

#include <QSize>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

enum class Op { Circle, Fork, Clear, Type, Set, Focus, Undo, Redo, RedoShiftZ };

// One action. Type, Focus and Set name a field; Set is the program's own SetText, which the
// field keeps no undo of, there to give later figures a setting that typing could reach only
// through texts that are no number: 1 for Edit1, 2 for Edit2. Undo with a
// count above one sends that many strokes before anything is painted, as a held key does.
struct Action {
    Op op;
    int x = 0;
    int y = 0;
    int field = 0;
    const char* text = "";
    int count = 1;
};

Action Circle(int x, int y) {
    return {Op::Circle, x, y};
}
Action Fork(int x, int y) {
    return {Op::Fork, x, y};
}
Action Clear() {
    return {Op::Clear};
}
Action Type(int field, const char* text) {
    return {Op::Type, 0, 0, field, text};
}
Action Set(int field, const char* text) {
    return {Op::Set, 0, 0, field, text};
}
Action Focus(int field) {
    return {Op::Focus, 0, 0, field};
}
Action Undo(int count = 1) {
    return {Op::Undo, 0, 0, 0, "", count};
}
Action Redo() {
    return {Op::Redo};
}
Action RedoShiftZ() {
    return {Op::RedoShiftZ};
}

struct Figure {
    bool fork;
    int x, y, size, length;
    bool operator==(const Figure&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Figure& f) {
    return out << (f.fork ? "CCLC(" : "CCircle(") << f.x << ", " << f.y << ", " << f.size
               << (f.fork ? ", " + std::to_string(f.length) : "") << ')';
}

// The history as the user sees it: a list of figures, and the steps that undo and redo walk.
class Model {
public:
    void Apply(const Action& action) {
        switch (action.op) {
        case Op::Circle:
        case Op::Fork:
            NewStep();
            shown.push_back({action.op == Op::Fork, action.x, action.y, Setting(2), Setting(1)});
            undo_.push_back({false, {}});
            break;
        case Op::Clear:
            NewStep();
            if (!shown.empty()) {
                undo_.push_back({true, shown});
                shown.clear();
            }
            break;
        case Op::Type:
            focus_ = action.field;
            if (!before_[action.field]) {
                before_[action.field] = text[action.field];
            }
            text[action.field] += action.text;
            break;
        case Op::Set:
            before_[action.field] = std::nullopt;
            text[action.field] = action.text;
            break;
        case Op::Focus:
            focus_ = action.field;
            break;
        case Op::Undo:
            for (int i = 0; i < action.count; ++i) {
                UndoOnce();
            }
            break;
        case Op::Redo:
        case Op::RedoShiftZ:
            RedoOnce();
            break;
        }
    }

    [[nodiscard]] int Setting(int field) const { return std::stoi(text[field]); }

    std::vector<Figure> shown;
    std::string text[3] = {"", "10", "10"};

private:
    struct Entry {
        bool clear;
        std::vector<Figure> figures; // a clear's list, or the figure that undo took back
    };

    void NewStep() {
        redo_.clear();
        before_[1] = before_[2] = std::nullopt;
    }

    void UndoOnce() {
        // The field with the caret first, then the other one.
        for (const int field : {focus_, 3 - focus_}) {
            if (before_[field]) {
                text[field] = *before_[field];
                before_[field] = std::nullopt;
                return;
            }
        }
        if (undo_.empty()) {
            return;
        }
        Entry step = undo_.back();
        undo_.pop_back();
        if (step.clear) {
            shown = step.figures;
            step.figures.clear();
        } else {
            step.figures = {shown.back()};
            shown.pop_back();
        }
        redo_.push_back(step);
    }

    void RedoOnce() {
        if (redo_.empty()) {
            return;
        }
        Entry step = redo_.back();
        redo_.pop_back();
        if (step.clear) {
            step.figures = shown;
            shown.clear();
        } else {
            shown.push_back(step.figures.front());
            step.figures.clear();
        }
        undo_.push_back(step);
    }

    std::vector<Entry> undo_;
    std::vector<Entry> redo_;
    std::optional<std::string> before_[3];
    int focus_ = 1;
};

struct Sequence {
    const char* name;
    std::vector<Action> actions;
};

void PrintTo(const Sequence& sequence, std::ostream* out) {
    *out << sequence.name;
}

class UndoTest : public testing::TestWithParam<Sequence> {
protected:
    void SetUp() override {
        ui.Window().resize(QSize(760, 460));
        FormHarness::Settle();
    }

    [[nodiscard]] TEdit* Field(int field) const { return field == 1 ? form.Edit1 : form.Edit2; }

    void Do(const Action& action) {
        TEdit* const focused = FocusedField();
        switch (action.op) {
        case Op::Circle:
            ui.Press({Qt::LeftButton}, {action.x, action.y});
            break;
        case Op::Fork:
            ui.Press({Qt::RightButton}, {action.x, action.y});
            break;
        case Op::Clear:
            QTest::mouseClick(FormHarness::WidgetOf(form.BitBtn1), Qt::LeftButton);
            FormHarness::Settle();
            break;
        case Op::Type:
            FormHarness::FieldOf(Field(action.field))->setFocus();
            ui.Type(Field(action.field), action.text);
            break;
        case Op::Set:
            Field(action.field)->SetText(action.text);
            FormHarness::Settle();
            break;
        case Op::Focus:
            FormHarness::FieldOf(Field(action.field))->setFocus();
            FormHarness::Settle();
            break;
        case Op::Undo:
            for (int i = 0; i < action.count; ++i) {
                QTest::keyClick(ui.Window().windowHandle(), Qt::Key_Z, Qt::ControlModifier);
            }
            FormHarness::Settle();
            break;
        case Op::Redo:
            ui.Key(focused, Qt::Key_Y, Qt::ControlModifier);
            break;
        case Op::RedoShiftZ:
            ui.Key(focused, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        }
    }

    [[nodiscard]] TEdit* FocusedField() const {
        return FormHarness::FieldOf(form.Edit2)->hasFocus() ? form.Edit2 : form.Edit1;
    }

    [[nodiscard]] std::vector<Figure> Shown() const {
        std::vector<Figure> figures;
        for (const auto& shape : form.Figures()) {
            if (const auto* fork = dynamic_cast<const CCLC*>(shape.get())) {
                figures.push_back({true, fork->x, fork->y, fork->size, fork->length});
            } else if (const auto* circle = dynamic_cast<const CCircle*>(shape.get())) {
                figures.push_back({false, circle->x, circle->y, circle->size, 0});
            }
        }
        return figures;
    }

    // The model gives a fork's length only to forks.
    static std::vector<Figure> Expected(std::vector<Figure> figures) {
        for (Figure& figure : figures) {
            if (!figure.fork) {
                figure.length = 0;
            }
        }
        return figures;
    }

    void ExpectTheWholeRepaintsPicture(std::size_t after) {
        EXPECT_EQ(ui.DifferenceFromWholeRepaint(), "") << "after action " << after;
    }

    FormHarness ui;
    TForm1& form = *ui.form;
};

TEST_P(UndoTest, EverySequenceLeavesTheModelsFiguresAndTheWholeRepaintsPixels) {
    Model model;
    const std::vector<Action>& actions = GetParam().actions;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        Do(actions[i]);
        model.Apply(actions[i]);
        ASSERT_EQ(Shown(), Expected(model.shown)) << "after action " << i;
        ASSERT_EQ(form.Edit1->Text(), model.text[1]) << "after action " << i;
        ASSERT_EQ(form.Edit2->Text(), model.text[2]) << "after action " << i;
        ASSERT_EQ(form.LineLength(), model.Setting(1)) << "after action " << i;
        ASSERT_EQ(form.CircleSize(), model.Setting(2)) << "after action " << i;
        // Each picture on the way is checked, so that one step's stray pixel is not covered
        // by a later one.
        ExpectTheWholeRepaintsPicture(i);
        if (HasFatalFailure()) {
            return;
        }
    }
    EXPECT_TRUE(ui.boxes.Take().isEmpty());
}

// Figures lie under, over and across one another; the size typed decides how far they reach.
INSTANTIATE_TEST_SUITE_P(
    Sequences, UndoTest,
    testing::Values(
        Sequence{"UndoOneCircle", {Circle(300, 200), Undo()}},
        Sequence{"UndoTheFigureOverOthers",
                 {Type(2, "0"), Circle(400, 220), Type(1, "0"), Fork(380, 150), Circle(430, 240),
                  Type(2, "0"), Undo(), Circle(410, 200), Undo(), Undo(), Undo()}},
        Sequence{
            "UndoTheSmallFigureInsideTheLarge",
            {Type(2, "0"), Circle(400, 220), Undo(), Focus(1), Circle(401, 219), Undo(), Undo()}},
        Sequence{"UndoForksAcrossEachOther",
                 {Type(1, "0"), Fork(350, 100), Fork(390, 110), Type(2, "5"), Fork(370, 90), Undo(),
                  Undo(), Redo(), RedoShiftZ()}},
        // At a scale of 1.5 a line's pen reaches into the client pixel right of or below the
        // start of an arm that runs left or up.
        Sequence{"UndoAForkThatHangsUpward",
                 {Set(1, "-30"), Fork(300, 200), Fork(331, 171), Undo(), Undo()}},
        Sequence{"UndoAForkWithUprightArms",
                 {Set(1, "1"), Fork(300, 200), Set(1, "-1"), Fork(331, 171), Undo(), Undo()}},
        Sequence{"UndoAndRedoWalkBackToTheStartAndForwardToTheEnd",
                 {Circle(250, 100), Fork(260, 120), Circle(270, 140), Undo(), Undo(), Undo(),
                  Undo(), Redo(), Redo(), Redo(), Redo(), Undo()}},
        Sequence{"ClearUndoneBringsEveryFigureBackAndRedoneClearsAgain",
                 {Circle(250, 100), Fork(300, 150), Circle(320, 170), Clear(), Undo(), Redo(),
                  Undo(), Undo(), Circle(500, 300)}},
        Sequence{"ClearsOneAfterAnother",
                 {Circle(250, 100), Clear(), Fork(300, 150), Circle(300, 200), Clear(), Clear(),
                  Undo(), Undo(), Undo(), Undo(), Undo(), Redo(), Redo(), Redo()}},
        Sequence{"ANewFigureAfterUndoDropsTheRedo",
                 {Circle(250, 100), Circle(280, 110), Undo(), Circle(600, 300), Redo(), Undo(),
                  Undo(), Redo()}},
        Sequence{"AClearAfterUndoDropsTheRedo",
                 {Circle(250, 100), Circle(280, 110), Undo(), Clear(), Redo(), Undo(), Redo()}},
        Sequence{"TypingAfterTheLastStepIsUndoneByTheField",
                 {Circle(250, 100), Type(2, "5"), Undo(), Circle(300, 120), Undo(), Undo()}},
        Sequence{"TypingInTheOtherFieldIsUndoneFromThisOne",
                 {Circle(250, 100), Type(1, "7"), Focus(2), Undo(), Fork(300, 100), Undo()}},
        Sequence{"AStepAfterTypingIsUndoneBeforeIt",
                 {Type(2, "4"), Circle(300, 200), Undo(), Undo(), Circle(320, 210)}},
        Sequence{"AHeldUndoKeyOutrunsThePaints",
                 {Circle(200, 60), Fork(250, 80), Circle(600, 400), Circle(700, 40), Fork(450, 300),
                  Circle(205, 65), Type(2, "0"), Circle(500, 200), Circle(640, 380), Fork(300, 300),
                  Undo(4), Redo(), Undo(20), Redo(), Redo()}}),
    [](const testing::TestParamInfo<Sequence>& tested) { return tested.param.name; });

// A held Ctrl+Z over thousands of figures: a thousand strokes arrive before the window paints
// once, and the one paint leaves the picture of the figures that remain.
TEST_F(UndoTest, AThousandStrokesOverThousandsOfFiguresEndExact) {
    constexpr int kFigures = 3000;
    constexpr int kStrokes = 1000;
    for (int i = 0; i < kFigures; ++i) {
        const bool fork = i % 3 == 0;
        form.FormMouseDown(&form, fork ? mbRight : mbLeft, {fork ? ssRight : ssLeft},
                           140 + (i * 37) % 600, (i * 23) % 440);
    }
    FormHarness::Settle();
    FormHarness::FieldOf(form.Edit1)->setFocus();
    for (int i = 0; i < kStrokes; ++i) {
        QTest::keyClick(ui.Window().windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    }
    FormHarness::Settle();
    EXPECT_EQ(form.Figures().size(), static_cast<std::size_t>(kFigures - kStrokes));
    ExpectTheWholeRepaintsPicture(kStrokes);
    EXPECT_TRUE(ui.boxes.Take().isEmpty());
}

TEST(UndoFieldTest, ForgettingTheFieldsUndoKeepsItsTextCaretAndSelection) {
    FormHarness ui;
    TEdit* const field = ui.form->Edit2;
    QLineEdit* const line = FormHarness::FieldOf(field);
    line->setFocus();
    ui.Type(field, "25");
    line->setSelection(3, -2);
    ASSERT_TRUE(field->CanUndo());
    field->ClearUndo();
    EXPECT_FALSE(field->CanUndo());
    EXPECT_EQ(field->Text(), "1025");
    EXPECT_EQ(line->selectionStart(), 1);
    EXPECT_EQ(line->selectionLength(), 2);
    EXPECT_EQ(line->cursorPosition(), 1);
    EXPECT_EQ(ui.form->CircleSize(), 1025);
    EXPECT_TRUE(ui.boxes.Take().isEmpty());
}

// The box is modal over the form: Ctrl+Z typed into it does not reach the drawing.
TEST(UndoFieldTest, UndoWhileTheErrorBoxIsShownLeavesTheDrawing) {
    FormHarness ui;
    ui.boxes.Stop();
    TForm1& form = *ui.form;
    ui.Press({Qt::LeftButton}, {300, 200});
    QStringList seen;
    QTimer strokes;
    strokes.setInterval(5);
    QObject::connect(&strokes, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && box->isVisible()) {
            seen << box->text();
            QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Enter);
        }
    });
    strokes.start();
    form.Edit1->SetText("x");
    FormHarness::Settle();
    strokes.stop();
    EXPECT_EQ(seen, QStringList{"'x' is not a valid integer value"});
    EXPECT_EQ(form.Figures().size(), 1U);
}

} // namespace
