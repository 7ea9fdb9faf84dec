// The parser of a command line that has arguments, kept in a file of its own: neither its code
// nor its words (the help's lines, the refusals) are read by a start without arguments.
#pragma once

#include "CommandLine.h"

// ReadCommandLine's work where argv holds more than the program's name.
[[gnu::cold]] DisplayRequest ParseCommandLine(int argc, const char* const* argv,
                                              const TProgramInfo& program);
