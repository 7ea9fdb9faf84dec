// The keys typed anywhere in a form's window reach the form first, as on the original platform
// when the form's KeyPreview is set: the control with the focus sees a key only if the form's
// handler leaves it.
#pragma once

#include "Events.h"

#include <QObject>
#include <functional>

class QWidget;

class KeyPreview : public QObject {
public:
    // Given the key's virtual-key code and the shift state; true when the form took the key.
    using Handler = std::function<bool(Word& key, TShiftState shift)>;

    // Watches the keys of window and its children, through the application, for as long as
    // window lives.
    KeyPreview(QWidget& window, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    Handler handler_;
};

// The original platform's virtual-key code of a Qt key: letters and digits as their upper-case
// characters, the keys that have codes of their own by those, and 0 for the rest.
[[nodiscard]] Word VirtualKeyOf(int qtKey);
