#include "ErrorBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

ErrorBox::ErrorBox(const QString& title, const QString& message, QWidget* parent)
    : QMessageBox(QMessageBox::Critical, title, message, QMessageBox::Ok, parent) {
    setEscapeButton(QMessageBox::Ok);
    setDefaultButton(QMessageBox::Ok);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void ErrorBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(windowTitle() + '\n' + text() + '\n');
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}
