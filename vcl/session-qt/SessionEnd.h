// The one way the program ends when it cannot go on: at start, when the session refuses it
// something, and while it runs, when the display goes away. One line on stderr, then the
// process ends at once: nothing that needs the window system (the forms, their accessibility,
// their fonts) runs against a connection that is gone.
#pragma once

#include <QString>

// Prints "NAME: problem" on stderr (ProblemLine.h) and ends the process with status, running no
// destructor.
[[noreturn]] void EndProgram(const QString& problem, int status = 1) noexcept;

// From here on, Qt losing its connection to the display ends the program through EndProgram,
// with a line that names the display, instead of Qt's exit() and the destructors it would run.
// xDisplay is the display -display named, if any.
void EndWhenDisplayIsLost(const QString& xDisplay);

// While the event loop runs, any exit() from inside it (Qt's platform plugins call it when the
// display is gone) ends through EndProgram too; false once the loop has returned.
void SetLoopRunning(bool running);
