#include "QtFont.h"

#include <QStringList>
#include <algorithm>

QFont ToQFont(const TFont& font) {
    QFont result;
    // The Windows faces are not on Linux; DejaVu Sans has the Cyrillic the captions need.
    result.setFamilies({QString::fromStdString(font.Name), QStringLiteral("DejaVu Sans")});
    result.setStyleHint(QFont::SansSerif);
    if (font.Height < 0) {
        result.setPixelSize(-font.Height);
    } else if (font.Height > 0) {
        // A positive height is the cell height, internal leading included.
        result.setPixelSize(std::max(1, font.Height * 4 / 5));
    }
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    result.setStrikeOut(font.StrikeOut);
    return result;
}
