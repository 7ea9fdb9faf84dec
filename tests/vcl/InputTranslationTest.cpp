// Qt's input in the form's terms: virtual-key codes, the shift state, and presses paired into
// double clicks by the desktop's interval and distance, from tables of cases.
#include "qt/InputTranslation.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks three translations of Qt input: keys to virtual-key codes, modifiers and buttons to one
// shift state, and a run of presses to single, double or repeated clicks. The first two are plain
// functions, called once for each row of a table. ClickPairing remembers earlier presses, so its
// presses are fed in order and each case begins with a new object. Its time and distance limits
// are read from the running desktop, and the cases are built around them.
struct KeyCase {
    Qt::Key qt;
    Word virtualKey;
};

TEST(VirtualKeyTest, EachKeyHasItsCodeOrNone) {
    // A code of 0 means that the key has none. The function keys run without a gap: F12 is 0x70 +
    // 11 = 0x7B and F24 is 0x70 + 23 = 0x87, where the range stops, so F25 must give 0 and not
    // 0x88. In the same way '@' lies just before 'A', '[' just after 'Z' and ':' just after '9',
    // which catches a range check that is off by one.
    constexpr KeyCase cases[] = {
        // Letters and digits are their upper-case characters, at both ends of each range.
        {Qt::Key_A, 'A'},
        {Qt::Key_Z, 'Z'},
        {Qt::Key_S, 'S'},
        {Qt::Key_0, '0'},
        {Qt::Key_9, '9'},
        // Function keys count on from F1's code.
        {Qt::Key_F1, 0x70},
        {Qt::Key_F2, 0x71},
        {Qt::Key_F12, 0x7B},
        {Qt::Key_F24, 0x87},
        // Keys with codes of their own; both Enter keys are Return.
        {Qt::Key_Backspace, 0x08},
        {Qt::Key_Tab, 0x09},
        {Qt::Key_Return, 0x0D},
        {Qt::Key_Enter, 0x0D},
        {Qt::Key_Escape, 0x1B},
        {Qt::Key_Space, 0x20},
        {Qt::Key_PageUp, 0x21},
        {Qt::Key_Home, 0x24},
        {Qt::Key_Left, 0x25},
        {Qt::Key_Down, 0x28},
        {Qt::Key_Insert, 0x2D},
        {Qt::Key_Delete, 0x2E},
        // Neighbours of the ranges, modifiers alone and keys without a code.
        {Qt::Key_BracketLeft, 0},
        {Qt::Key_At, 0},
        {Qt::Key_Colon, 0},
        {Qt::Key_F25, 0},
        {Qt::Key_Agrave, 0},
        {Qt::Key_Shift, 0},
        {Qt::Key_Control, 0},
        {Qt::Key_unknown, 0},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(VirtualKeyOf(c.qt), c.virtualKey) << "Qt key 0x" << std::hex << c.qt;
    }
}

// Qt reports keys and buttons as two separate sets; the form has a single set for both.
struct ShiftCase {
    Qt::KeyboardModifiers keys;
    Qt::MouseButtons buttons;
    TShiftState shift;
};

TEST(ShiftOfTest, EachModifierAndButtonIsItsOwnMember) {
    // The row with three modifiers and three buttons expects all six members at once, so it fails
    // if one of them replaces another instead of being added.
    const ShiftCase cases[] = {
        {{}, {}, {}},
        {Qt::ShiftModifier, {}, {ssShift}},
        {Qt::ControlModifier, {}, {ssCtrl}},
        {Qt::AltModifier, {}, {ssAlt}},
        {{}, Qt::LeftButton, {ssLeft}},
        {{}, Qt::RightButton | Qt::MiddleButton, {ssRight, ssMiddle}},
        {Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier,
         Qt::LeftButton | Qt::RightButton | Qt::MiddleButton,
         {ssShift, ssCtrl, ssAlt, ssLeft, ssRight, ssMiddle}},
        // Modifiers and buttons the form has no name for add nothing.
        {Qt::MetaModifier | Qt::KeypadModifier, Qt::BackButton, {}},
    };
    for (const ShiftCase& c : cases) {
        EXPECT_EQ(ShiftOf(c.keys, c.buttons), c.shift)
            << "keys 0x" << std::hex << c.keys.toInt() << ", buttons 0x" << c.buttons.toInt();
    }
}

using Click = ClickPairing::Click;

// The lists run in step: the click at an index is the answer to the press at that index.
struct PairCase {
    const char* name;
    std::vector<ClickPairing::Press> presses;
    std::vector<Click> clicks;
};

// The clicks by name, for the failure messages.
std::vector<std::string> Names(const std::vector<Click>& clicks) {
    std::vector<std::string> names;
    names.reserve(clicks.size());
    for (const Click click : clicks) {
        // Whatever is neither Repeated nor Single is named Double, so a value added to Click needs
        // a name here too, or a failure message would mislead.
        names.emplace_back(click == Click::Repeated ? "Repeated"
                           : click == Click::Single ? "Single"
                                                    : "Double");
    }
    return names;
}

TEST(ClickPairingTest, PressesPairByTheDesktopsIntervalAndDistanceOrThePlatformsWord) {
    const QStyleHints& hints = *QGuiApplication::styleHints();
    const qint64 interval = hints.mouseDoubleClickInterval();
    // The distance is the one at which a drag starts.
    const int distance = hints.startDragDistance();
    constexpr auto press = QEvent::MouseButtonPress;
    constexpr auto twice = QEvent::MouseButtonDblClick;
    constexpr auto left = Qt::LeftButton;
    const QPoint at(100, 100);
    // The distance is the sum of both offsets. With a limit of 10, "too far" moves by (9, 2),
    // which is 11 in sum, though each offset alone and the straight line of about 9.2 are within
    // 10. A double click closes its pair, so the press at 20 is Single although it follows the one
    // at 10 closely. Repeated needs the same time and the same place from the other kind of event;
    // one pixel aside, it is a new press.
    const PairCase cases[] = {
        {"two quick presses pair",
         {{press, left, 0, at}, {press, left, 10, at}},
         {Click::Single, Click::Double}},
        {"a third press starts a new pair",
         {{press, left, 0, at},
          {press, left, 10, at},
          {press, left, 20, at},
          {press, left, 30, at}},
         {Click::Single, Click::Double, Click::Single, Click::Double}},
        {"at the interval and the distance exactly",
         {{press, left, 0, at}, {press, left, interval, at + QPoint(distance, 0)}},
         {Click::Single, Click::Double}},
        {"too late",
         {{press, left, 0, at}, {press, left, interval + 1, at}},
         {Click::Single, Click::Single}},
        {"too far",
         {{press, left, 0, at}, {press, left, 10, at + QPoint(distance - 1, 2)}},
         {Click::Single, Click::Single}},
        {"another button",
         {{press, left, 0, at}, {press, Qt::RightButton, 10, at}},
         {Click::Single, Click::Single}},
        {"a double-click event alone",
         {{press, left, 0, at}, {twice, left, 10, at}},
         {Click::Single, Click::Double}},
        {"the platform's double click is taken at its word",
         {{press, left, 0, at}, {twice, left, interval * 10, at + QPoint(distance * 10, 0)}},
         {Click::Single, Click::Double}},
        {"a press and a double-click event for the same press",
         {{press, left, 0, at}, {press, left, 10, at}, {twice, left, 10, at}},
         {Click::Single, Click::Double, Click::Repeated}},
        {"a double-click event and a press for the same press",
         {{press, left, 0, at}, {twice, left, 10, at}, {press, left, 10, at}},
         {Click::Single, Click::Double, Click::Repeated}},
        {"the same time elsewhere is another press",
         {{press, left, 0, at}, {twice, left, 10, at}, {press, left, 10, at + QPoint(1, 0)}},
         {Click::Single, Click::Double, Click::Single}},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A pairing kept from the case before would still hold its last press and could pair it
        // with the first press here, which is at the same point.
        ClickPairing pairing;
        std::vector<Click> clicks;
        for (const ClickPairing::Press& p : c.presses) {
            clicks.push_back(pairing.Pair(p));
        }
        // Comparing whole lists also catches a wrong order.
        EXPECT_EQ(Names(clicks), Names(c.clicks));
    }
}

} // namespace
