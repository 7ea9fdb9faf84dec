// The layer's own words in the user's language. The top level knows no Qt: it asks through the
// translator that the application installs, as the event guard hands errors to its sink.
#pragma once

#include "String.h"

#include <initializer_list>

// Returns text in the user's language where a catalogue has it under context, else text.
using Translator = String (*)(const char* context, const char* text);

void SetTranslator(Translator translator) noexcept;

// text through the installed translator; until one is installed, text as written.
[[nodiscard]] String Translate(const char* context, const char* text);

// pattern with %1, %2, ... replaced by the arguments in turn, as a translation places them.
[[nodiscard]] String Substitute(const String& pattern, std::initializer_list<String> arguments);
