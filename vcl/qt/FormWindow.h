// The Qt window of a form: the retained surface, the frame-inclusive geometry and the events.
#pragma once

#include "../TCanvas.h"
#include "../TForm.h"

#include <QImage>
#include <QWidget>

class TForm::Window : public QWidget {
public:
    explicit Window(TForm& form);

    // Outer bounds, frame included; applied again once the window manager reports its frame.
    void SetOuterBounds(const QRect& bounds);
    [[nodiscard]] QRect OuterBounds() const;

    TCanvas& Canvas();
    void InvalidateSurface();

    [[nodiscard]] const QImage& Surface() const { return surface_; }
    [[nodiscard]] bool IsMainForm() const { return mainForm_; }
    void SetMainForm(bool main) { mainForm_ = main; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void EnsureSurface();
    void Redraw();
    void Damage(const DeviceRect& rect);
    void FitFrame();
    bool IsSecondClick(const QMouseEvent& event);

    struct Press {
        bool valid = false;
        Qt::MouseButton button = Qt::NoButton;
        qint64 time = 0;
        QPoint at;
    };

    TForm& form_;
    QImage surface_;
    int scale_ = 1;
    TCanvas canvas_;
    QRect wantedOuter_;
    bool needsRedraw_ = true;
    bool painting_ = false;
    bool mainForm_ = false;
    int frameFits_ = 0;
    Press lastPress_;
};
