// Conversions between integers and their decimal text.
#pragma once

#include "String.h"

#include <cstdint>
#include <string_view>

// Accepts an optional minus sign followed by one or more decimal digits, nothing else, with a
// value in the signed 32-bit range; raises EConvertError "'TEXT' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

String IntToStr(std::int64_t value);
