// The font that a form and its controls share.
#pragma once

#include "String.h"
#include "TColor.h"

struct TFont {
    String Name = "MS Sans Serif";
    // Negative: the character height in pixels; positive: the cell height.
    int Height = -11;
    TColor Color = clWindowText;
    // Font.Style: fsBold, fsItalic, fsUnderline, fsStrikeOut.
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
};
