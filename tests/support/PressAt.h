// A press and release delivered to a widget at an exact point and time. QTest's own presses move
// the point (0, 0) to the widget's centre and space clicks apart, so corners and double clicks
// need these.
#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

inline void PressAt(QWidget& widget, Qt::MouseButton button, QPoint at, ulong time) {
    const QPointF local(at);
    const QPointF global = widget.mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    press.setTimestamp(time);
    QCoreApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton,
                        Qt::NoModifier);
    release.setTimestamp(time + 1);
    QCoreApplication::sendEvent(&widget, &release);
}

// Each press a second after the last, so that none is taken for a double click.
inline void PressAt(QWidget& widget, Qt::MouseButton button, QPoint at) {
    static ulong time = 0;
    time += 1000;
    PressAt(widget, button, at, time);
}
