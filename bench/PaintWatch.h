// Counts the paint events a widget receives: how the start-up timings see the first frame.
#pragma once

#include <QObject>

class QEvent;
class QWidget;

class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& widget);
    ~PaintWatch() override;
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;
    PaintWatch(PaintWatch&&) = delete;
    PaintWatch& operator=(PaintWatch&&) = delete;

    // Paint events seen so far. A paint is delivered synchronously, so once the event loop call
    // that delivered it returns, the frame is painted.
    [[nodiscard]] int Paints() const { return paints_; }

    // Runs the event loop until the widget has been painted once; false if that took longer
    // than timeoutSeconds.
    bool WaitForFirstPaint(double timeoutSeconds);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& widget_;
    int paints_ = 0;
};
