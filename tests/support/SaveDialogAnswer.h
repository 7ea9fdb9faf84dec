// Answers the next save dialog as a user would, from a timer, and keeps what it was shown with.
#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>

// What the test does once the dialog is up: pick a filter, type a name and accept, or cancel.
struct Answer {
    QString filter; // as the dialog shows it; empty keeps the one it opened with
    QString name;   // empty cancels; "\n" accepts the name offered, as Enter alone does
};

// What the dialog showed when it came up, and once its filter was chosen.
struct Seen {
    QString title;
    QStringList filters;
    QString folder;
    QString offered; // the name field's text as the dialog opened
    QString named;   // the name field's text once the filter was chosen
};

class SaveDialogAnswer {
public:
    // Answers the next dialog; seen holds what it showed once it has been answered.
    void Next(
        const Answer& answer,
        const std::function<void(QFileDialog&)>& look = [](QFileDialog& /*dialog*/) {}) {
        seen.reset();
        auto* poll = new QTimer(QApplication::instance());
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [this, poll, answer, look] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) {
                return;
            }
            poll->stop();
            poll->deleteLater();
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            Seen shown{dialog->windowTitle(),
                       dialog->nameFilters(),
                       dialog->directory().path(),
                       field != nullptr ? field->text() : QString(),
                       {}};
            look(*dialog);
            if (answer.name.isEmpty() || field == nullptr) {
                seen = shown;
                dialog->reject();
                return;
            }
            if (!answer.filter.isEmpty()) {
                dialog->selectNameFilter(answer.filter);
                // What a user's choice in the list does; selectNameFilter alone does not say so.
                emit dialog->filterSelected(answer.filter);
            }
            shown.named = field->text();
            seen = shown;
            // Typed into the name field, as a user does; selectFile would first look the folder
            // up.
            if (answer.name != QStringLiteral("\n")) {
                field->setText(answer.name);
            }
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        poll->start();
    }

    std::optional<Seen> seen;
};
