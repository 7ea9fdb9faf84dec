// The Qt font that stands for a form's font on this system.
#pragma once

#include "../TFont.h"

#include <QFont>

// The face a form's font is drawn in, asked for by name as the font system knows it.
QFont ToQFont(const TFont& font);

// While it lives, the application's default font is the given one. A line edit lays out its
// (empty) text in the default font before it takes its parent's, which loads a font engine, and
// searches fontconfig for its fallbacks, for a font that nothing shows; controls made inside
// this scope for a form with this font skip that. The default font is put back at the end.
class DefaultFontScope {
public:
    explicit DefaultFontScope(const QFont& font);
    ~DefaultFontScope();
    DefaultFontScope(const DefaultFontScope&) = delete;
    DefaultFontScope& operator=(const DefaultFontScope&) = delete;
    DefaultFontScope(DefaultFontScope&&) = delete;
    DefaultFontScope& operator=(DefaultFontScope&&) = delete;

private:
    QFont saved_;
    bool changed_;
};
