// Watches for the application's modal error box, records its text and closes it with Enter.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>

class ErrorBoxWatcher {
public:
    explicit ErrorBoxWatcher(Qt::Key closeKey = Qt::Key_Enter) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, closeKey] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && box->isVisible()) {
                texts_ << box->text();
                titles_ << box->windowTitle();
                QTest::keyClick(box, closeKey);
            }
        });
        timer_.start();
    }

    void Stop() { timer_.stop(); }

    // Every box seen since the last call.
    QStringList Take() {
        QStringList taken = texts_;
        texts_.clear();
        return taken;
    }
    [[nodiscard]] const QStringList& Titles() const { return titles_; }

private:
    QTimer timer_;
    QStringList texts_;
    QStringList titles_;
};
