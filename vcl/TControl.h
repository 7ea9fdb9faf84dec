// A control of a form: bounds in the form's client area, a tab order and a Qt widget behind it.
#pragma once

#include "TComponent.h"

#include <functional>
#include <memory>

class PropertyReader;

class TControl : public TComponent {
public:
    ~TControl() override;

    [[nodiscard]] int Left() const;
    [[nodiscard]] int Top() const;
    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    virtual void SetBounds(int left, int top, int width, int height);

    // -1 for controls that take no keyboard focus.
    [[nodiscard]] int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int value) { tabOrder_ = value; }

    bool ReadProperty(const PropertyReader& property) override;
    // Once every control of the form file exists: binds the names its properties referred to.
    using ControlLookup = std::function<TControl*(const String& name, int line)>;
    virtual void ResolveNames(const ControlLookup& /*find*/) {}
    // A control read from a form file shows with the form.
    void Loaded() override;

protected:
    // The widget behind the control, defined in vcl/qt/ControlImpl.h.
    struct Impl;
    explicit TControl(std::unique_ptr<Impl> impl);

private:
    // The layer's own access to the widget, in vcl/qt/Internal.h.
    friend struct LayerAccess;

    std::unique_ptr<Impl> impl_;
    int tabOrder_ = -1;
};
