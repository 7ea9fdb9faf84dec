// A form's client area: the retained surface its canvas draws on, repaints and presses.
#pragma once

#include "../TCanvas.h"

#include <QEvent>
#include <QImage>
#include <QWidget>

class TForm;

class DrawingArea : public QWidget {
public:
    DrawingArea(TForm& form, QWidget* parent);

    TCanvas& Canvas();
    // The next paint erases the surface to the form's colour and raises OnPaint.
    void InvalidateSurface();

    [[nodiscard]] const QImage& Surface() const { return surface_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // One press as the platform delivered it: how, which button, when and where.
    struct Press {
        bool valid = false;
        QEvent::Type kind = QEvent::None;
        Qt::MouseButton button = Qt::NoButton;
        qint64 time = 0;
        QPoint at;
    };

    void EnsureSurface();
    void Redraw();
    void Damage(const DeviceRect& rect);
    void RaisePress(const QMouseEvent& event);
    [[nodiscard]] bool IsSecondClick(const Press& press) const;

    TForm& form_;
    QImage surface_;
    int scale_ = 1;
    TCanvas canvas_;
    bool needsRedraw_ = true;
    bool painting_ = false;
    // The last press raised, and the press that a next one would make a double click with.
    Press lastRaised_;
    Press pairStart_;
};
