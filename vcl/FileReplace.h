// Writing a whole file so that it is never seen half written: the bytes go to a new file in the
// same folder, which then takes the name in one step.
#pragma once

#include "String.h"

#include <string_view>

// Writes bytes to path, replacing what is there only once all of them are safely on disk. On any
// failure nothing at path has changed, no file is left behind, and EFCreateError says
// 'Cannot create file "PATH". REASON' with the system's reason.
void ReplaceFileContents(const String& path, std::string_view bytes);
