// The pen and brush a canvas draws with; they start as the platform's defaults.
#pragma once

#include "TColor.h"

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};

struct TBrush {
    TColor Color = clWhite;
};
