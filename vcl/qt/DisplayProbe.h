// Checks that the window system Qt is about to connect to can be reached, since Qt itself
// aborts with several lines and a core dump when it cannot.
#pragma once

#include "CommandLine.h"

#include <QString>

// Why none of the platform plugins Qt would try can start, as one line naming the display or
// the plugin; empty when one of them can.
QString DisplayProblem(const DisplayRequest& request, const QString& programName);

// Constructs the QApplication from the real argv. Should Qt still fail to start a platform
// plugin, it reports that in one line on stderr and ends the program with status 1; the
// warnings Qt printed on the way are shown only when it succeeds.
void StartQt(int& argc, char** argv);
