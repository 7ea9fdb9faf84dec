// The form's keys pass the memory check before the form sees them: under an address-space limit
// that leaves less than a press or key needs, Ctrl+S and Ctrl+Shift+C are refused with the
// out-of-memory box and never reach OnKeyDown; with the limit lifted they do. Input refused so
// before the start has built the box, as the first press on a window mapped under a limit set
// before the start can be, shows the box too, and not only a line on stderr.
#include "FormHarness.h"
#include "ScopedLimit.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QWindow>
#include <cstddef>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

// The address space this process has mapped now.
std::size_t MappedBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

struct ShortcutCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers keys;
};

void PrintTo(const ShortcutCase& c, std::ostream* out) {
    *out << c.name;
}

class HeadroomFirstTest : public testing::TestWithParam<ShortcutCase> {};

TEST_P(HeadroomFirstTest, TheShortcutIsRefusedBeforeTheFormSeesIt) {
    const ShortcutCase& c = GetParam();
    FormHarness ui;
    std::vector<Word> seen;
    // The save and the copy themselves stay out: only whether the form heard of the key counts.
    ui.form->OnKeyDown = [&seen](TObject*, Word& key, TShiftState) {
        seen.push_back(key);
        key = 0;
    };
    {
        // A megabyte more than is mapped: less than the headroom a key must find.
        const ScopedLimit limit(RLIMIT_AS, MappedBytes() + kMiB);
        ASSERT_TRUE(limit.Set());
        ui.Key(ui.form->Edit2, c.key, c.keys);
    }
    EXPECT_TRUE(seen.empty()) << "the form saw the key before the memory check";
    // Each key of the stroke, the modifiers' own included, is refused with the box.
    QStringList boxes = ui.boxes.Take();
    boxes.removeDuplicates();
    EXPECT_EQ(boxes, QStringList{"Out of memory: the last action was not completed."});

    ui.Key(ui.form->Edit2, c.key, c.keys);
    EXPECT_EQ(seen.size(), 1U);
    EXPECT_TRUE(ui.boxes.Take().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Shortcuts, HeadroomFirstTest,
    testing::Values(ShortcutCase{"CtrlS", Qt::Key_S, Qt::ControlModifier},
                    ShortcutCase{"CtrlShiftC", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier}),
    [](const testing::TestParamInfo<ShortcutCase>& p) { return std::string(p.param.name); });

// A field's own menu is a window of its own, which Qt hands the keys the form's window gets
// while it is open: they pass the same check, and never reach the form.
TEST(HeadroomFirstMenuTest, AKeyInAFieldsMenuIsRefusedToo) {
    FormHarness ui;
    int seen = 0;
    ui.form->OnKeyDown = [&seen](TObject*, Word&, TShiftState) { ++seen; };
    QLineEdit& field = *FormHarness::FieldOf(ui.form->Edit2);
    field.setFocus();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(4, 4),
                           field.mapToGlobal(QPoint(4, 4)));
    QCoreApplication::sendEvent(&field, &menu);
    FormHarness::Settle();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the field's menu did not open";
    {
        const ScopedLimit limit(RLIMIT_AS, MappedBytes() + kMiB);
        ASSERT_TRUE(limit.Set());
        QTest::keyClick(ui.Window().windowHandle(), Qt::Key_Down);
        FormHarness::Settle();
    }
    EXPECT_EQ(ui.boxes.Take(), QStringList{"Out of memory: the last action was not completed."});
    EXPECT_EQ(seen, 0);
    if (QWidget* const open = QApplication::activePopupWidget(); open != nullptr) {
        open->close();
    }
}

// Input sent as the window system sends it, to the form's native window.
struct EarlyInputCase {
    const char* name;
    void (*send)(FormHarness& ui);
};

void PrintTo(const EarlyInputCase& c, std::ostream* out) {
    *out << c.name;
}

// A point in the drawing area, in the window's coordinates.
QPoint InTheDrawingArea(const FormHarness& ui) {
    return ui.Area().mapTo(&ui.Window(), QPoint(ui.Area().width() - 100, 100));
}

void Click(FormHarness& ui, Qt::MouseButton button) {
    QWindow* const window = ui.Window().windowHandle();
    QTest::mousePress(window, button, {}, InTheDrawingArea(ui));
    QTest::mouseRelease(window, button, {}, InTheDrawingArea(ui));
    FormHarness::Settle();
}

void LeftClick(FormHarness& ui) {
    Click(ui, Qt::LeftButton);
}

void RightClick(FormHarness& ui) {
    Click(ui, Qt::RightButton);
}

void KeyInAField(FormHarness& ui) {
    ui.Key(ui.form->Edit2, Qt::Key_A);
}

class HeadroomBeforeTheBoxTest : public testing::TestWithParam<EarlyInputCase> {};

TEST_P(HeadroomBeforeTheBoxTest, InputRefusedBeforeTheBoxIsBuiltShowsTheBox) {
    FormHarness ui;
    int keys = 0;
    ui.form->OnKeyDown = [&keys](TObject*, Word& key, TShiftState) {
        ++keys;
        key = 0;
    };
    const auto reached = [&] { return ui.form->Figures().size() + static_cast<std::size_t>(keys); };
    UnbuildErrorBox();
    {
        const ScopedLimit limit(RLIMIT_AS, MappedBytes() + kMiB);
        ASSERT_TRUE(limit.Set());
        GetParam().send(ui);
    }
    EXPECT_EQ(ui.boxes.Take(), QStringList{"Out of memory: the last action was not completed."})
        << "the refusal had no box, or more than one";
    EXPECT_EQ(reached(), 0U) << "the form saw the input the memory check refused";

    GetParam().send(ui);
    EXPECT_EQ(reached(), 1U);
    EXPECT_TRUE(ui.boxes.Take().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(, HeadroomBeforeTheBoxTest,
                         testing::Values(EarlyInputCase{"LeftPress", &LeftClick},
                                         EarlyInputCase{"RightPress", &RightClick},
                                         EarlyInputCase{"Key", &KeyInAField}),
                         [](const testing::TestParamInfo<EarlyInputCase>& p) {
                             return std::string(p.param.name);
                         });

} // namespace
