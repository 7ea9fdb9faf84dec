// The Qt window of a form: its frame-inclusive geometry and its close, around the drawing area,
// and the filter its input passes.
#pragma once

#include "../TForm.h"
#include "DrawingArea.h"
#include "QtFont.h"
#include "WidgetGeometry.h"

#include <QWidget>

class FormEventFilter;

class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm& form);

    // Outer bounds, frame included, as designed; fitted once more when the window manager first
    // reports its frame, and never again after that.
    void SetOuterBounds(const QRect& bounds);
    [[nodiscard]] QRect OuterBounds() const;
    // Qt's -geometry, which takes the place of the designed bounds where it gives them.
    void SetGeometryRequest(const GeometryRequest& request) { request_ = request; }
    // Before the window is first shown: the designed bounds (or the requested ones) brought onto
    // the screen the window opens on.
    void PlaceOnScreen();

    // The client area: the surface figures are drawn on, and the parent of the controls.
    [[nodiscard]] DrawingArea& Area() const { return *area_; }

    // Its presses, keys and typed text pass the form's input filter with the window's own.
    void WatchControl(QWidget& control);

    // Closing the main window ends the program.
    void SetMainForm(bool main) { mainForm_ = main; }

    // While the form file's controls are made: the application's default font is the window's.
    void BeginLoading() { loadingFont_.emplace(font()); }
    void EndLoading() { loadingFont_.reset(); }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The outer bounds the window opens at, given the frame the window manager adds.
    [[nodiscard]] QRect Placed(const QMargins& frame) const;
    void FitFrame();

    DrawingArea* area_;
    // The memory check and key preview on the form's input, owned by the window.
    FormEventFilter* input_;
    QRect designedOuter_;
    std::optional<GeometryRequest> request_;
    QRect wantedOuter_;
    bool placed_ = false;
    bool mainForm_ = false;
    bool frameFitted_ = false;
    std::optional<DefaultFontScope> loadingFont_;
};
