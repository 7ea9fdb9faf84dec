// The application's modal error box.
#pragma once

#include <QMessageBox>

class ErrorBox : public QMessageBox {
public:
    ErrorBox(const QString& title, const QString& message, QWidget* parent);

protected:
    // Ctrl+C copies the title and the message, so a user can paste the error elsewhere.
    void keyPressEvent(QKeyEvent* event) override;
};
