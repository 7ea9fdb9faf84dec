#include "QtFont.h"

#include <QStringList>
#include <algorithm>

QFont ToQFont(const TFont& font) {
    QFont result;
    // The Windows faces are not on Linux; DejaVu Sans has the Cyrillic the captions need.
    result.setFamilies({QString::fromStdString(font.Name), QStringLiteral("DejaVu Sans")});
    result.setStyleHint(QFont::SansSerif);
    // Heights past any screen's are capped, which also keeps the arithmetic in range.
    constexpr int largest = 4096;
    if (font.Height < 0) {
        result.setPixelSize(font.Height < -largest ? largest : -font.Height);
    } else if (font.Height > 0) {
        // A positive height is the cell height, internal leading included.
        result.setPixelSize(std::max(1, std::min(font.Height, largest) * 4 / 5));
    }
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    result.setStrikeOut(font.StrikeOut);
    return result;
}
