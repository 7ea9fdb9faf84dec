// Qt's messages, through the one handler the session installs: held back while Qt starts its
// platform plugin, shown to the session's watch once it runs, and passed on to the handler that
// was there before.
#pragma once

#include <QString>

// From now until ReleaseQtMessages, each message is held. A fatal one is first handed to
// cannotStart with its reasons: its own first line, or where that names none, the platform
// plugins' warnings held so far.
void HoldQtMessages(void (*cannotStart)(const QString& reasons));

// Passes the held messages on, in their order, and every later one as it comes.
void ReleaseQtMessages();

// From now on, each message is shown to watch before it is passed on; watch may end the program.
void WatchQtMessages(void (*watch)(const QString& text));
