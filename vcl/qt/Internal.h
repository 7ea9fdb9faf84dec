// The layer's own way inside its classes, for its Qt side: the Qt window of a form and the widget
// of a control. Not part of the API the program is written against; what only tests and
// benchmarks need is in TestHooks.h, in a library the program does not link.
#pragma once

class DrawingArea;
class FormWindow;
class QWidget;
class TControl;
class TForm;

// The form's top-level window.
[[nodiscard]] FormWindow& WindowOf(const TForm& form);
// The form's client area, where presses land and the canvas draws.
[[nodiscard]] DrawingArea& AreaOf(const TForm& form);

// The widget behind a control, and the same as the widget class the control made.
[[nodiscard]] QWidget& WidgetOf(const TControl& control);
template <class W> [[nodiscard]] W& WidgetAs(const TControl& control) {
    return static_cast<W&>(WidgetOf(control));
}
