// A top-level window: its bounds, caption, colour and font, the controls on it, and a retained
// surface that its canvas draws on.
#pragma once

#include "Events.h"
#include "TCanvas.h"
#include "TColor.h"
#include "TComponent.h"
#include "TControl.h"
#include "TFont.h"
#include "TRect.h"

#include <memory>
#include <vector>

class FormWindow;
class PropertyReader;

class TForm : public TComponent {
public:
    explicit TForm(TComponent* Owner);
    ~TForm() override;

    // Outer bounds on the screen, frame included.
    [[nodiscard]] int Left() const;
    [[nodiscard]] int Top() const;
    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    void SetBounds(int left, int top, int width, int height);

    [[nodiscard]] int ClientWidth() const;
    [[nodiscard]] int ClientHeight() const;

    [[nodiscard]] String Caption() const;
    void SetCaption(const String& caption);
    // "Short|long": what screen readers say of the drawing area.
    void SetHint(const String& hint);
    [[nodiscard]] TColor Color() const { return color_; }
    void SetColor(TColor color);
    [[nodiscard]] const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);

    // Draws on the retained surface: shown at once outside a repaint, kept until the next one.
    TCanvas* Canvas();
    // Asks for a repaint: the surface is erased to Color and OnPaint draws it again.
    void Invalidate();
    // Asks for a repaint of the client pixels of Rect alone, as a resize repaints the strips it
    // exposes: they are erased to Color and OnPaint runs with the canvas clipped to them.
    void InvalidateRect(const TRect& Rect);

    void Show();
    [[nodiscard]] bool Visible() const;

    // Whether OnKeyDown sees the keys typed in any of the form's controls before the control.
    [[nodiscard]] bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool preview) { keyPreview_ = preview; }

    // The control that has the keyboard focus, or nullptr when none of the form's has it.
    [[nodiscard]] TControl* ActiveControl() const;

    // The controls read from the form file, in the order of the file.
    [[nodiscard]] const std::vector<std::unique_ptr<TControl>>& Controls() const {
        return controls_;
    }
    // Takes a control onto the client area, hidden until it is shown; it ends with the form.
    TControl& InsertControl(std::unique_ptr<TControl> control);
    // Takes a component that is no control, such as a dialog; it ends with the form.
    TComponent& InsertComponent(std::unique_ptr<TComponent> component);

    // Reads one property of the form's own object in a form file; false if the name is not its.
    bool ReadProperty(const PropertyReader& property) override;
    // Between these the form file's objects are made onto the form, in the form's font: on Qt
    // that spares each field loading a font that nothing shows. The reader ends what it begins,
    // however the reading ends.
    void BeginLoading();
    void EndLoading();
    // Every object read: the controls take the keyboard focus in their tab order.
    void Loaded() override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnPaint;
    TMouseEvent OnMouseDown;
    TKeyEvent OnKeyDown;

    // Raises OnCreate once the form is constructed; the application calls it.
    void DoCreate();

private:
    // The layer's own access to the window, in vcl/qt/Internal.h.
    friend struct LayerAccess;

    TFont font_;
    TColor color_ = clBtnFace;
    bool keyPreview_ = false;
    std::vector<std::unique_ptr<TControl>> controls_;
    std::vector<std::unique_ptr<TComponent>> components_;
    std::unique_ptr<FormWindow> window_;
};
