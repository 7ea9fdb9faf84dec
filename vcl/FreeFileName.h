// The name a save or a print to a file offers, so that accepting it as it stands writes a new
// file and never replaces one.
#pragma once

#include "String.h"

// The first of stem.extension, stem-2.extension, stem-3.extension, ... that names nothing in
// folder, not even a link that leads nowhere. The name only, without the folder; an empty
// extension gives names without one.
[[nodiscard]] String FreeFileName(const String& folder, const String& stem,
                                  const String& extension);

// What name offers again: its last part without the extension, and without the "-N" that an
// earlier offer may have added, so that "drawing-2.png" offers "drawing-3.png" next.
[[nodiscard]] String OfferedStem(const String& name);
