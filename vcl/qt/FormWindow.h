// The Qt window of a form: its frame-inclusive geometry and its close, around the drawing area.
#pragma once

#include "../TForm.h"
#include "DrawingArea.h"

#include <QWidget>

class TForm::Window : public QWidget {
public:
    explicit Window(TForm& form);

    // Outer bounds, frame included; fitted once more when the window manager first reports its
    // frame, and never again after that.
    void SetOuterBounds(const QRect& bounds);
    [[nodiscard]] QRect OuterBounds() const;

    // The client area: the surface figures are drawn on, and the parent of the controls.
    [[nodiscard]] DrawingArea& Area() { return *area_; }
    [[nodiscard]] QImage Surface() const { return area_->Surface(); }

    [[nodiscard]] bool IsMainForm() const { return mainForm_; }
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
