// The program's command line: its own options and Qt's, read before any window system is
// touched, so that --help and --version work without a display.
#pragma once

#include "../TApplication.h"
#include "../session/GeometryRequest.h"

#include <QString>
#include <optional>

// The window system that Qt's own options ask for; empty where the option is not given.
struct DisplayRequest {
    QString platform;                        // -platform
    QString display;                         // -display, the X display
    QString pluginPath;                      // -platformpluginpath
    std::optional<GeometryRequest> geometry; // -geometry or -qwindowgeometry
};

// Prints the help or the version on stdout and ends the program with status 0; reports an
// unknown option, a missing value or a stray argument on stderr and ends it with status 2.
// Otherwise returns what Qt's options ask for, leaving argv for Qt to read again.
DisplayRequest ReadCommandLine(int argc, const char* const* argv, const TProgramInfo& program);

// ReadCommandLine's work where argv holds more than the program's name, in a file of its own
// (CommandLineParser.cpp): neither its code nor its words (the help's lines, the refusals) are
// read by a start without arguments.
[[gnu::cold]] DisplayRequest ParseCommandLine(int argc, const char* const* argv,
                                              const TProgramInfo& program);
