// Pairs presses into double clicks as the desktop does, whatever the platform delivers: a plain
// press, a double-click event, or both for the same press.
#pragma once

#include <QEvent>
#include <QPoint>
#include <cstdint>
#include <optional>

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
