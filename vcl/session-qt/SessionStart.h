// The program's start, every check in the order it must run: the command line, the session's
// settings and limits, the display, the session bus, and only then Qt. What the session refuses
// ends the program here with one line (SessionEnd.h), before Qt could fail half way.
#pragma once

#include "../TApplication.h"
#include "../session/GeometryRequest.h"

#include <optional>

// Starts Qt for the program, or ends the program; returns the -geometry given for its main form.
// Qt keeps argc and argv for the life of the application.
std::optional<GeometryRequest> StartSession(int& argc, char** argv, const TProgramInfo& program);
