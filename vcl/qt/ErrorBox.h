// The application's modal error box, built once and shown again with each new message.
#pragma once

#include <QMessageBox>
#include <QString>

class ErrorBox : public QMessageBox {
public:
    explicit ErrorBox(const QString& title);

    // The message to show next. A message too long for the screen is shown with its middle
    // left out; Ctrl+C still copies all of it.
    void SetMessage(const QString& message);
    [[nodiscard]] const QString& Message() const { return message_; }

protected:
    // Ctrl+C copies the title and the message, so a user can paste the error elsewhere.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString message_;
};
