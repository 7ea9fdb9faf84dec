// The one filter on a form's input. Each press, key, typed text and drop meant for the form
// passes it once, and in this order:
//   1. the memory check (MemoryGuard.h): refused, and reported, while memory is nearly gone,
//      before anything of the program or of Qt's widgets has seen it;
//   2. the key preview: a key reaches the form's OnKeyDown before the control with the focus,
//      which sees the key only if the handler leaves it, as on the original platform when the
//      form's KeyPreview is set.
// It watches the form's native window, which the platform hands every press, key and drop
// before Qt passes it on to the widget under the pointer or with the focus; a key that a field
// ignores travels on up its parent widgets without passing here again. It also watches the
// form's controls, for the text an input method sends straight to the one with the focus, and
// the popups they open (a field's own menu), whose presses and keys Qt hands to the popup.
// While a modal box or dialog is open, its own input is its own: the error box must take Enter.
#pragma once

#include "Events.h"

#include <QObject>
#include <Qt>
#include <functional>
#include <optional>

class QWidget;

class FormEventFilter : public QObject {
public:
    // Given the key's virtual-key code and the shift state; true when the form took the key.
    using KeyPreview = std::function<bool(Word& key, TShiftState shift)>;

    // Owned by window, the form's top-level widget.
    FormEventFilter(QWidget& window, KeyPreview preview);

    // Watches the window's native window; again whenever it is made anew.
    void WatchNativeWindow();
    // Watches a control of the form and the popups it opens.
    void WatchControl(QWidget& control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the native window is handed; true to refuse the event.
    bool AtNativeWindow(QEvent& event);
    // What reaches a control or a popup of it without passing the native window first.
    bool AtWidget(QWidget& widget, QEvent& event);

    // The last press checked at the native window. Qt follows the second press of a double
    // click with a double-click event for the same press, which its widgets get in the press's
    // place: it takes the press's answer rather than being checked, and reported, again.
    struct CheckedPress {
        quint64 time;
        Qt::MouseButton button;
        bool refused;
    };

    QWidget& window_;
    KeyPreview preview_;
    std::optional<CheckedPress> lastPress_;
};
