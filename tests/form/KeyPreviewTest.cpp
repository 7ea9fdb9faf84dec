// The form sees each key typed in a field once, before the field: the keys it takes stop there,
// the rest go on to the field as typed.
#include "FormHarness.h"

#include <QLineEdit>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

struct Seen {
    Word key;
    TShiftState shift;
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& seen, std::ostream* out) {
    *out << "key 0x" << std::hex << seen.key;
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers keys;
    Seen seen;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyPreviewTest : public testing::TestWithParam<KeyCase> {
protected:
    KeyPreviewTest() {
        // Records each key and takes the ones asked for; the program's own handler stays out.
        ui.form->OnKeyDown = [this](TObject*, Word& key, TShiftState shift) {
            seen.push_back({key, shift});
            if (take) {
                key = 0;
            }
        };
    }

    FormHarness ui;
    std::vector<Seen> seen;
    bool take = false;
};

// Keys the field leaves (Return, Escape, F-keys) travel on from it to the window, and keys it
// takes (letters, digits, its own undo) stop at it; either way the form hears of them once.
TEST_P(KeyPreviewTest, EachKeyReachesOnKeyDownOnce) {
    const KeyCase& c = GetParam();
    ui.Key(ui.form->Edit2, c.key, c.keys);
    EXPECT_EQ(seen, std::vector{c.seen});
}

// A key the form takes never reaches the field; one it leaves is the field's as typed.
TEST_P(KeyPreviewTest, OnlyAKeyTheFormLeavesReachesTheField) {
    const KeyCase& c = GetParam();
    QLineEdit& field = *FormHarness::FieldOf(ui.form->Edit2);
    const QString before = field.text();
    take = true;
    ui.Key(ui.form->Edit2, c.key, c.keys);
    EXPECT_EQ(field.text(), before);
    if (c.key == Qt::Key_5) {
        take = false;
        ui.Key(ui.form->Edit2, c.key, c.keys);
        EXPECT_EQ(field.text(), before + "5");
    }
    EXPECT_TRUE(ui.boxes.Take().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyPreviewTest,
    testing::Values(KeyCase{"Return", Qt::Key_Return, {}, {0x0D, {}}},
                    KeyCase{"Escape", Qt::Key_Escape, {}, {0x1B, {}}},
                    KeyCase{"F2", Qt::Key_F2, {}, {0x71, {}}},
                    KeyCase{"Digit", Qt::Key_5, {}, {'5', {}}},
                    KeyCase{"CtrlZ", Qt::Key_Z, Qt::ControlModifier, {'Z', {ssCtrl}}},
                    KeyCase{"CtrlShiftC",
                            Qt::Key_C,
                            Qt::ControlModifier | Qt::ShiftModifier,
                            {'C', {ssShift, ssCtrl}}}),
    [](const testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

} // namespace
