// Builds the main form on the offscreen platform and drives it as a user would.
#pragma once

#include "ErrorBoxWatcher.h"
#include "TApplication.h"
#include "Unit1.h"
#include "qt/FormWindow.h"
#include "qt/TestHooks.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>

class FormHarness {
public:
    FormHarness() : form(std::make_unique<TForm1>(Application)) {
        form->DoCreate();
        form->Show();
        static_cast<void>(QTest::qWaitForWindowExposed(&Window()));
        Settle();
    }

    [[nodiscard]] FormWindow& Window() const { return WindowOf(*form); }
    // Where presses land: the client area under the controls.
    [[nodiscard]] DrawingArea& Area() const { return AreaOf(*form); }
    [[nodiscard]] static QWidget* WidgetOf(TControl* control) { return &::WidgetOf(*control); }
    [[nodiscard]] static QLineEdit* FieldOf(TEdit* edit) { return &WidgetAs<QLineEdit>(*edit); }

    // The key that types c on a US keyboard: its letter or digit, else none but the text.
    static Qt::Key KeyOf(QChar c) {
        const QChar upper = c.toUpper();
        if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9')) {
            return static_cast<Qt::Key>(upper.unicode());
        }
        return c == ' ' ? Qt::Key_Space : Qt::Key_unknown;
    }

    // Lets queued paints and the error box's timer run.
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents();
        }
    }

    // Presses each button of held in turn at (x, y), then releases them in reverse. QTest takes
    // the point (0, 0) for "the centre", so corners need events of their own.
    void Press(std::initializer_list<Qt::MouseButton> held, QPoint at,
               Qt::KeyboardModifiers keys = {}) const {
        for (const Qt::MouseButton button : held) {
            QTest::mousePress(&Area(), button, keys, at);
        }
        for (auto it = std::rbegin(held); it != std::rend(held); ++it) {
            QTest::mouseRelease(&Area(), *it, keys, at);
        }
        Settle();
    }

    // Keys reach the form as the platform hands them over: at its window, which passes them
    // to the field with the caret.
    void Type(TEdit* edit, const QString& text) const {
        FieldOf(edit)->setFocus();
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, Window().windowHandle(), KeyOf(c), QString(c),
                                Qt::NoModifier);
        }
        Settle();
    }
    void Key(TEdit* edit, Qt::Key key, Qt::KeyboardModifiers keys = {}) const {
        FieldOf(edit)->setFocus();
        QTest::keyClick(Window().windowHandle(), key, keys);
        Settle();
    }

    [[nodiscard]] QImage Surface() const { return SurfaceOf(*form); }

    // Where the kept surface first differs from the one a whole repaint (Invalidate) then draws,
    // as "device pixel (X, Y) of WxH"; empty where the two are the same, pixel for pixel.
    [[nodiscard]] std::string DifferenceFromWholeRepaint() const {
        const QImage kept = Surface();
        form->Invalidate();
        Settle();
        const QImage whole = Surface();
        const std::string size =
            std::to_string(whole.width()) + "x" + std::to_string(whole.height());
        if (kept.size() != whole.size()) {
            return "a surface of " + std::to_string(kept.width()) + "x" +
                   std::to_string(kept.height()) + ", not " + size;
        }
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                if (kept.pixel(x, y) != whole.pixel(x, y)) {
                    return "device pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                           ") of " + size;
                }
            }
        }
        return {};
    }

    ErrorBoxWatcher boxes;
    std::unique_ptr<TForm1> form;
};
