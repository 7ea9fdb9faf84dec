// A named object of a form: what a form file's "object Name: Class" creates.
#pragma once

#include "String.h"
#include "TObject.h"

#include <utility>

class PropertyReader;

class TComponent : public TObject {
public:
    // Reads one property of the component's object in a form file; false if the name is not its.
    virtual bool ReadProperty(const PropertyReader& /*property*/) { return false; }
    // Called once the component's object in a form file has been read: every property set, and
    // for a form, every object made and every name bound.
    virtual void Loaded() {}

    [[nodiscard]] const String& Name() const { return name_; }
    void SetName(String name) { name_ = std::move(name); }

private:
    String name_;
};
