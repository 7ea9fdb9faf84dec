// The job goes to CUPS through lp, which reads the document from its input and says on its
// error output why a queue refused it; CUPS_SERVER, or the client's settings, say which server.
// Linking the print system's library instead would load it, and the twenty libraries it needs,
// into every start of the program.
#include "PrintQueue.h"

#include "Exception.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace {

[[noreturn]] void Refused(const String& queue, const QString& reason) {
    throw EPrinter(QCoreApplication::translate("TPrinter", "Cannot print on \"%1\". %2")
                       .arg(QString::fromStdString(queue), reason)
                       .toStdString());
}

// What lp wrote on its error output, without the name it was started by in front.
QString ReasonOf(QProcess& lp) {
    QString reason = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
    static const QRegularExpression name(QStringLiteral("^\\S*lp: "));
    reason.remove(name);
    return reason.isEmpty() ? QStringLiteral("The print system refused the job.") : reason;
}

} // namespace

void SendToPrintQueue(const String& queue, const String& title, std::string_view pdf, int copies,
                      const PrintOptions& options) {
    // An instance shares its queue; lp takes the whole name.
    QStringList arguments{QStringLiteral("-d"), QString::fromStdString(queue),
                          QStringLiteral("-t"), QString::fromStdString(title),
                          QStringLiteral("-n"), QString::number(copies)};
    for (const auto& [option, value] : options) {
        arguments << QStringLiteral("-o")
                  << (QString::fromStdString(option) + u'=' + QString::fromStdString(value));
    }
    arguments << QStringLiteral("--") << QStringLiteral("-");
    QProcess lp;
    lp.start(QStringLiteral("lp"), arguments);
    if (!lp.waitForStarted()) {
        Refused(queue, QStringLiteral("The print system's lp command could not be started: ") +
                           lp.errorString() + u'.');
    }
    lp.write(pdf.data(), static_cast<qint64>(pdf.size()));
    lp.closeWriteChannel();
    // lp only hands the job to the local scheduler, which answers at once.
    constexpr int kPatience = 60000;
    if (!lp.waitForFinished(kPatience)) {
        lp.kill();
        lp.waitForFinished();
        Refused(queue, QStringLiteral("The print system did not answer."));
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        Refused(queue, ReasonOf(lp));
    }
}
