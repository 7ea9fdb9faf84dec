// The Qt font that stands for a form's font on this system.
#pragma once

#include "../TFont.h"

#include <QFont>

QFont ToQFont(const TFont& font);
