// The mouse buttons and modifier keys held at a press, and the button that was pressed.
#pragma once

#include <cstdint>
#include <initializer_list>

// Holds a set of shift keys and mouse buttons in one byte. The enumerators are bit positions, so
// their order fixes the layout: a set of ssShift (0) and ssLeft (3) is stored as 1 | 8 = 9.
// Handlers receive such a set beside a TMouseButton, and ask it for one member at a time with
// Contains.
enum class TShiftStateEnum : std::uint8_t {
    ssShift,
    ssAlt,
    ssCtrl,
    ssLeft,
    ssRight,
    ssMiddle,
    ssDouble
};

// Lets callers write ssShift without naming the scoped enum.
inline constexpr TShiftStateEnum ssShift = TShiftStateEnum::ssShift;
inline constexpr TShiftStateEnum ssAlt = TShiftStateEnum::ssAlt;
inline constexpr TShiftStateEnum ssCtrl = TShiftStateEnum::ssCtrl;
inline constexpr TShiftStateEnum ssLeft = TShiftStateEnum::ssLeft;
inline constexpr TShiftStateEnum ssRight = TShiftStateEnum::ssRight;
inline constexpr TShiftStateEnum ssMiddle = TShiftStateEnum::ssMiddle;
inline constexpr TShiftStateEnum ssDouble = TShiftStateEnum::ssDouble;

class TShiftState {
public:
    constexpr TShiftState() = default;
    constexpr TShiftState(std::initializer_list<TShiftStateEnum> members) {
        for (const TShiftStateEnum member : members) {
            *this << member;
        }
    }

    [[nodiscard]] constexpr bool Contains(TShiftStateEnum member) const {
        return (bits_ & Bit(member)) != 0;
    }
    // Adding a member twice changes nothing, and returning the set allows chaining.
    constexpr TShiftState& operator<<(TShiftStateEnum member) {
        bits_ = static_cast<std::uint8_t>(bits_ | Bit(member));
        return *this;
    }
    constexpr bool operator==(const TShiftState&) const = default;

private:
    // A byte has room for eight members; a ninth would shift out and be lost in the cast.
    static constexpr std::uint8_t Bit(TShiftStateEnum member) {
        return static_cast<std::uint8_t>(1U << static_cast<unsigned>(member));
    }
    std::uint8_t bits_ = 0;
};

enum class TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

inline constexpr TMouseButton mbLeft = TMouseButton::mbLeft;
inline constexpr TMouseButton mbRight = TMouseButton::mbRight;
inline constexpr TMouseButton mbMiddle = TMouseButton::mbMiddle;
