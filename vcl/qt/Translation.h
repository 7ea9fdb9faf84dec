// The program's words and Qt's own in the user's language, through Qt's translation system.
#pragma once

#include "String.h"

#include <QString>

// Installs Qt's catalogue for the user's language, where Qt's translations are installed, and
// the program's own, compiled into it as :/i18n/PROGRAM_LANGUAGE.qm. Without either, the words
// stay as written.
void LoadTranslations(const String& program);

// A text the form file gives a dialog (its title, its filters' names) in the user's language,
// where the program's catalogue has it under the context kFormContext. Captions of controls
// are shown as the form file writes them.
[[nodiscard]] QString FormText(const String& text);
inline constexpr const char* kFormContext = "FormFile";
