// A named object of a form: what a form file's "object Name: Class" creates.
#pragma once

#include "String.h"
#include "TObject.h"

#include <utility>

class TComponent : public TObject {
public:
    [[nodiscard]] const String& Name() const { return name_; }
    void SetName(String name) { name_ = std::move(name); }

private:
    String name_;
};
