// The error box: Qt's critical message box, its message shortened to fit the screen, and Ctrl+C.
#include "ErrorBox.h"

#include "../MessageText.h"
#include "ScreenFit.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStringList>
#include <algorithm>

namespace {

// Characters of a message shown in full; beyond them the middle gives way to an ellipsis.
constexpr std::size_t kShownCharacters = 160;
// A message is never shortened below this, however narrow the screen: half of it keeps the end
// of the conversion error whole, with the end of its quote.
constexpr std::size_t kFewestCharacters = 64;
// Lines of wrapped text the box may take before its message is shortened further.
constexpr int kMostLines = 6;

// Whether text fits in lines of at most width pixels, kMostLines of them, with no word wider
// than a line: a word that wide would be cut off, or widen the box past the screen.
bool Fits(const QFontMetrics& metrics, const QString& text, int width) {
    int lines = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        int lineWidth = 0;
        ++lines;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const int wordWidth = metrics.horizontalAdvance(word + QLatin1Char(' '));
            if (wordWidth > width) {
                return false;
            }
            if (lineWidth + wordWidth > width) {
                ++lines;
                lineWidth = 0;
            }
            lineWidth += wordWidth;
        }
    }
    return lines <= kMostLines;
}

} // namespace

ErrorBox::ErrorBox(const QString& title)
    : QMessageBox(QMessageBox::Critical, title, QString(), QMessageBox::Ok) {
    setEscapeButton(QMessageBox::Ok);
    setDefaultButton(QMessageBox::Ok);
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    KeepOnScreen(*this);
}

void ErrorBox::SetMessage(const QString& message) {
    message_ = message;
    // Half the screen's width is where the box begins to wrap its text; the message is
    // shortened until it wraps into a few lines of that width.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int width =
        screen != nullptr ? std::max(screen->availableGeometry().width() / 2, 200) : 400;
    const auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QFontMetrics metrics(label != nullptr ? label->font() : font());
    const std::string whole = message.toStdString();
    QString shown = message;
    for (std::size_t keep = kShownCharacters;; keep = keep * 3 / 4) {
        shown = QString::fromStdString(ElideMiddle(whole, keep));
        if (keep <= kFewestCharacters || Fits(metrics, shown, width)) {
            break;
        }
    }
    setText(shown);
}

void ErrorBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(windowTitle() + '\n' + message_ + '\n');
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}
