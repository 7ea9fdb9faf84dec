// System colours come from the running style's palette.
#include "../base/TColor.h"

#include <QApplication>
#include <QPalette>

std::uint32_t SystemColorToPixel(TColor color) {
    const QPalette palette = QApplication::palette();
    const QPalette::ColorRole role =
        color == clWindowText ? QPalette::WindowText : QPalette::Button;
    return palette.color(QPalette::Active, role).rgb();
}
