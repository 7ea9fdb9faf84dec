// The session's one Qt message handler, and the messages it holds while Qt starts.
#include "QtMessages.h"

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>
#include <atomic>
#include <vector>

namespace {

// Collects Qt's messages in held while holding is set, so that a failed start can be told in one
// text instead of Qt's own lines. HoldQtMessages begins this and ReleaseQtMessages prints what was
// kept; after that SessionMessage shows each message to the watcher, if one is set, and passes it
// on.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> held;
std::atomic<bool> holding = false;
QtMessageHandler previousHandler = nullptr;
void (*startFailed)(const QString& reasons) = nullptr;
// Set while Qt's threads may already be writing messages.
std::atomic<void (*)(const QString& text)> watcher = nullptr;

// Qt's closing words name no reason when no plugin could start; the plugins' own warnings held
// so far do.
QString StartFailureReasons(const QString& text) {
    QString reasons = text.section(u'\n', 0, 0).trimmed();
    if (reasons.startsWith(QLatin1String("This application failed to start"))) {
        QStringList lines;
        for (const HeldMessage& message : held) {
            if (message.category.startsWith("qt.qpa") || message.category == "default") {
                lines << message.text.trimmed();
            }
        }
        reasons = lines.isEmpty() ? reasons : lines.join(QStringLiteral("; "));
    }
    return reasons;
}

void SessionMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (holding) {
        // Called before the fatal message joins held, so its own text cannot turn up among the
        // reasons gathered there. Qt aborts once the handler returns from a fatal message.
        if (type == QtFatalMsg && startFailed != nullptr) {
            startFailed(StartFailureReasons(text));
        }
        held.push_back({type, QByteArray(context.category), text});
        return;
    }
    // Loaded once, so that a watcher cleared by another thread cannot become null between the test
    // and the call.
    if (auto* const watch = watcher.load(); watch != nullptr) {
        watch(text);
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, text);
    } else {
        qt_message_output(type, context, text);
    }
}

// Installs at most once: a second installation would return SessionMessage as its own previous
// handler, and it would then call itself without end.
void InstallOnce() {
    static const bool installed = [] {
        previousHandler = qInstallMessageHandler(SessionMessage);
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace

void HoldQtMessages(void (*cannotStart)(const QString& reasons)) {
    startFailed = cannotStart;
    holding = true;
    InstallOnce();
}

void ReleaseQtMessages() {
    holding = false;
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         message.category.isEmpty() ? nullptr
                                                                    : message.category.constData());
        // Goes straight to Qt's output, so neither the watcher nor previousHandler sees the held
        // messages.
        qt_message_output(message.type, context, message.text);
    }
    held.clear();
}

void WatchQtMessages(void (*watch)(const QString& text)) {
    InstallOnce();
    watcher = watch;
}
