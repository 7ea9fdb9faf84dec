// One line for the user on stderr, "NAME: problem", for what a window cannot say: a start the
// session refuses, a display that went away, an error when no box can be shown.
#pragma once

#include <string>

// The name each line starts with; set once, at start.
void SetProblemName(std::string name);

// Writes the line and flushes it; it asks for no memory, since it may be all that is left to say
// when memory has run out or the process is about to end.
void PrintProblem(const char* text, const char* more = "") noexcept;
