// The layer's text type: UTF-8 in a std::string, as every caption and field holds it.
#pragma once

#include <string>

using String = std::string;
