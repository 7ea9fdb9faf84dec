// The Qt font that stands for a form's font on this system.
#pragma once

#include "../TFont.h"

#include <QFont>

// The face a form's font is drawn in, asked for by name as the font system knows it.
QFont ToQFont(const TFont& font);

// The installed family that stands for the designed face: the face itself where the system has
// it, otherwise the face Qt would end up with after searching for a substitute. Empty when
// neither is installed, and only a search can tell.
QString InstalledFamily(const String& face);
