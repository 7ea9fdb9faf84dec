// A form's client area: the retained surface its canvas draws on, repaints and presses.
#pragma once

#include "../TCanvas.h"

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
    struct Press {
        bool valid = false;
        Qt::MouseButton button = Qt::NoButton;
        qint64 time = 0;
        QPoint at;
    };

    void EnsureSurface();
    void Redraw();
    void Damage(const DeviceRect& rect);
    bool IsSecondClick(const QMouseEvent& event);

    TForm& form_;
    QImage surface_;
    int scale_ = 1;
    TCanvas canvas_;
    bool needsRedraw_ = true;
    bool painting_ = false;
    Press lastPress_;
};
