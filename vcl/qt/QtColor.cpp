// System colours come from the running style's palette.
#include "../base/TColor.h"

#include <QApplication>
#include <QPalette>

std::uint32_t ColorToPixel(TColor color) {
    const auto value = static_cast<std::uint32_t>(color);
    if ((value & 0x80000000U) != 0) {
        const QPalette palette = QApplication::palette();
        const QPalette::ColorRole role =
            color == clWindowText ? QPalette::WindowText : QPalette::Button;
        return palette.color(QPalette::Active, role).rgb();
    }
    // 0x00BBGGRR to 0xFFRRGGBB.
    return 0xFF000000U | ((value & 0xFFU) << 16) | (value & 0xFF00U) | ((value >> 16) & 0xFFU);
}
