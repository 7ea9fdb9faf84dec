// Qt's input in the original platform's terms: mouse buttons, the shift state, virtual-key codes,
// and presses paired into double clicks. The one place where the form's input is translated.
#pragma once

#include "Events.h"

#include <QEvent>
#include <QPoint>
#include <Qt>
#include <cstdint>
#include <optional>

class QKeyEvent;
class QMouseEvent;

// The button the form names, or none for the buttons it has no name for.
[[nodiscard]] std::optional<TMouseButton> ButtonOf(Qt::MouseButton button);

// The modifier keys and the mouse buttons held.
[[nodiscard]] TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

// The original platform's virtual-key code of a Qt key: letters and digits as their upper-case
// characters, the keys that have codes of their own by those, and 0 for the rest.
[[nodiscard]] Word VirtualKeyOf(int qtKey);

// A key press as OnKeyDown takes it: its virtual-key code and the modifier keys and mouse buttons
// held. None for a key that has no code.
struct KeyDown {
    Word key;
    TShiftState shift;
};
[[nodiscard]] std::optional<KeyDown> KeyDownOf(const QKeyEvent& event);

// Pairs presses into double clicks as the desktop does, whatever the platform delivers: a plain
// press, a double-click event, or both for the same press.
class ClickPairing {
public:
    // One press as the platform delivered it: how, which button, when and where.
    struct Press {
        QEvent::Type kind = QEvent::None;
        Qt::MouseButton button = Qt::NoButton;
        qint64 time = 0;
        QPoint at;
    };

    enum class Click : std::uint8_t {
        // The press just raised, delivered again under the other kind: it is not raised twice.
        Repeated,
        Single,
        // The second press of a pair; a third press starts a new pair.
        Double,
    };

    [[nodiscard]] Click Pair(const Press& press);

private:
    [[nodiscard]] bool IsSecond(const Press& press) const;

    std::optional<Press> lastRaised_;
    // The press that a next one would make a double click with.
    std::optional<Press> pairStart_;
};

// A press as OnMouseDown takes it: the button, every button held (the pressed one included)
// with the modifier keys and ssDouble for the second press of a pair, and where.
struct MouseDown {
    TMouseButton button;
    TShiftState shift;
    int x;
    int y;
};
// The press or double-click event paired with the presses before it; none where it repeats the
// press just raised, or for a button the form has no name for.
[[nodiscard]] std::optional<MouseDown> MouseDownOf(ClickPairing& pairing, const QMouseEvent& event);
