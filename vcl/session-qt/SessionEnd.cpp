// The program's one end when it cannot go on, and the watch on Qt's display connection.
#include "SessionEnd.h"

#include "../session/ProblemLine.h"
#include "DisplayName.h"
#include "QtMessages.h"
#include "XcbLibrary.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace {

// The display as the user named it, kept for the line that says it was lost.
QString watchedDisplay;
std::atomic<bool> loopRunning = false;

// Qt's own X connection, where Qt talks to an X server.
void* xConnection = nullptr;

// Written only when the display is lost: a start that keeps it never needs the words.
[[gnu::cold, gnu::noinline]] QString DisplayDescription(const QString& xDisplay) {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        return QStringLiteral("X display '%1'").arg(XDisplayName(xDisplay));
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
        return QStringLiteral("Wayland display '%1'").arg(WaylandDisplayName());
    }
    return QStringLiteral("the display (%1)").arg(platform);
}

QString LostDisplayLine() {
    return QStringLiteral("lost the connection to %1").arg(DisplayDescription(watchedDisplay));
}

// xcb's codes for a broken connection.
[[gnu::cold, gnu::noinline]] QString XcbReason(int code) {
    switch (code) {
    case 3:
        return QStringLiteral("out of memory");
    case 7:
        return QStringLiteral("no file descriptor was left to pass");
    default:
        return QStringLiteral("the X server went away or closed the connection");
    }
}

// Qt says so and calls exit(1) once it notices; what it says before that, about requests that
// failed on the way, is about the same loss.
void WatchMessage(const QString& text) {
    if (xConnection != nullptr) {
        if (const int code = Xcb().connectionHasError(xConnection); code != 0) {
            EndProgram(QStringLiteral("%1 (%2)").arg(LostDisplayLine(), XcbReason(code)));
        }
    }
    if (text.startsWith(QLatin1String("The Wayland connection"))) {
        EndProgram(LostDisplayLine());
    }
}

void EndIfLoopRunning() {
    if (loopRunning) {
        EndProgram(LostDisplayLine());
    }
}

} // namespace

void EndProgram(const QString& problem, int status) noexcept {
    // The display's loss may be noticed on Qt's event thread and on the main thread at once;
    // the first says it, and the other waits for the end.
    static std::atomic_flag ending = ATOMIC_FLAG_INIT;
    if (ending.test_and_set()) {
        for (;;) {
            pause();
        }
    }
    // Straight to the stream and flushed: no destructor runs after this.
    PrintProblem(problem.toLocal8Bit().constData());
    std::_Exit(status);
}

void EndWhenDisplayIsLost(const QString& xDisplay) {
    watchedDisplay = xDisplay;
    // Other platforms may answer to the X interface too (the offscreen one does) without a
    // connection of their own: libxcb is looked up only for one.
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        x11 != nullptr && x11->connection() != nullptr) {
        xConnection = Xcb().connectionHasError != nullptr ? x11->connection() : nullptr;
    }
    WatchQtMessages(WatchMessage);
    // A request written to a server that has just gone would otherwise end the process with
    // SIGPIPE, before the connection could report the loss.
    std::signal(SIGPIPE, SIG_IGN);
    static const bool registered = std::atexit(EndIfLoopRunning) == 0;
    static_cast<void>(registered);
}

void SetLoopRunning(bool running) {
    loopRunning = running;
}
