// Conversions between integers and their decimal text, and the parts of a file's name.
#pragma once

#include "String.h"

#include <cstdint>
#include <string_view>

// Accepts an optional minus sign followed by one or more decimal digits, nothing else, with a
// value in the signed 32-bit range; raises EConvertError "'TEXT' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

String IntToStr(std::int64_t value);

// The extension of a file's name with its dot, ".png", or "" when the last part has none.
String ExtractFileExt(std::string_view fileName);

// Whether two texts are the same but for the case of their ASCII letters.
bool SameText(std::string_view a, std::string_view b);
