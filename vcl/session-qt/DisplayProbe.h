// Checks that the window system Qt is about to connect to can be reached, since Qt itself
// aborts with several lines and a core dump when it cannot.
#pragma once

#include "CommandLine.h"

#include <QString>

// Why none of the platform plugins Qt would try can start, as one line naming the display or
// the plugin; empty when one of them can. An X server resets when its last client leaves and
// refuses connections while it does, so the probe's connection is kept until Qt has its own.
QString DisplayProblem(const DisplayRequest& request, const QString& programName);

// Closes the probe's connection, once Qt has connected.
void ReleaseDisplayProbe();
