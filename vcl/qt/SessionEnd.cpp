/*
 * Ends the program with one line on stderr, and turns a lost display into such a line.
 * EndWhenDisplayIsLost, called once Qt has a platform, words that line and puts WatchMessage in
 * front of the current message handler to catch the connection's last message. An exit from inside
 * the event loop without such a message is caught by an atexit handler, which acts only between
 * SetLoopRunning(true) and SetLoopRunning(false).
 */
#include "SessionEnd.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QRegularExpression>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

QByteArray endingName;
QString lostDisplayLine;
QtMessageHandler previousHandler = nullptr;
// Atomic, as the exit handler reads it on whichever thread calls exit.
std::atomic<bool> loopRunning = false;

// The display as the user named it, for the line that says it was lost.
QString DisplayDescription(const QString& xDisplay) {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        return QStringLiteral("X display '%1'")
            .arg(xDisplay.isEmpty() ? qEnvironmentVariable("DISPLAY") : xDisplay);
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
        QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
        return QStringLiteral("Wayland display '%1'")
            .arg(name.isEmpty() ? QStringLiteral("wayland-0") : name);
    }
    return QStringLiteral("the display (%1)").arg(platform);
}

// xcb's codes for a broken connection, as Qt reports them: "(error 3)", "(code 7)".
QString XcbReason(const QString& text) {
    static const QRegularExpression code(QStringLiteral(R"(\((?:error|code) (\d+)\))"));
    // "(error 3)" captures "3" and gives 3; text without a code captures nothing, which converts
    // to 0 and takes the default.
    switch (code.match(text).captured(1).toInt()) {
    case 3:
        return QStringLiteral("out of memory");
    case 7:
        return QStringLiteral("no file descriptor was left to pass");
    default:
        return QStringLiteral("the X server went away or closed the connection");
    }
}

void WatchMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Qt's plugins say so and call exit(1) right after.
    if (text.startsWith(QLatin1String("The X11 connection broke"))) {
        EndProgram(QStringLiteral("%1 (%2)").arg(lostDisplayLine, XcbReason(text)));
    }
    if (text.startsWith(QLatin1String("The Wayland connection"))) {
        EndProgram(lostDisplayLine);
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, text);
    } else {
        qt_message_output(type, context, text);
    }
}

void EndIfLoopRunning() {
    // After a normal end of the loop the flag is false, so an ordinary exit passes silently and
    // keeps its status.
    if (loopRunning) {
        EndProgram(lostDisplayLine);
    }
}

} // namespace

void SetEndingName(const QString& programName) {
    endingName = programName.toLocal8Bit();
}

void EndProgram(const QString& problem, int status) noexcept {
    // Straight to the stream and flushed: no destructor runs after this.
    if (!endingName.isEmpty()) {
        std::fputs(endingName.constData(), stderr);
        std::fputs(": ", stderr);
    }
    std::fputs(problem.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    // Unlike exit, _Exit runs no atexit handlers, so EndIfLoopRunning can call this during an exit
    // without starting another.
    std::_Exit(status);
}

void EndWhenDisplayIsLost(const QString& xDisplay) {
    // Worded before the handler goes in, since WatchMessage prints it as it stands.
    lostDisplayLine = QStringLiteral("lost the connection to %1").arg(DisplayDescription(xDisplay));
    previousHandler = qInstallMessageHandler(WatchMessage);
    static const bool registered = std::atexit(EndIfLoopRunning) == 0;
    static_cast<void>(registered);
}

void SetLoopRunning(bool running) {
    loopRunning = running;
}
