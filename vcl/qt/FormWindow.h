// The Qt window of a form: its frame-inclusive geometry and its close, around the drawing area.
#pragma once

#include "../TForm.h"
#include "DrawingArea.h"

#include <QWidget>

class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm& form);

    // Outer bounds, frame included; fitted once more when the window manager first reports its
    // frame, and never again after that.
    void SetOuterBounds(const QRect& bounds);
    [[nodiscard]] QRect OuterBounds() const;

    // The client area: the surface figures are drawn on, and the parent of the controls.
    [[nodiscard]] DrawingArea& Area() const { return *area_; }

    // Closing the main window ends the program.
    void SetMainForm(bool main) { mainForm_ = main; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FitFrame();

    DrawingArea* area_;
    QRect wantedOuter_;
    bool mainForm_ = false;
    bool frameFitted_ = false;
};
