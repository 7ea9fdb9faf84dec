// Builds a form from its form file: the controls it lists, their properties, and the names
// they and the handlers are bound to.
#pragma once

#include "Published.h"
#include "TForm.h"

#include <string_view>

// Sets the form's properties, creates its controls onto it and binds them and the handlers to
// the names the form publishes; throws Exception naming the file, the line and the word.
void ReadForm(TForm& form, std::string_view fileName, std::string_view text,
              const Published& names);
