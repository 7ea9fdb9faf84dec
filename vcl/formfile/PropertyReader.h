// One property of a form file on its way into a control: typed access and located errors.
#pragma once

#include "Events.h"
#include "FormFile.h"
#include "Published.h"
#include "TColor.h"

#include <string_view>

class PropertyReader {
public:
    PropertyReader(std::string_view fileName, const FormProperty& property, const Published& names)
        : fileName_(fileName), property_(property), names_(names) {}

    [[nodiscard]] const String& Name() const { return property_.name; }
    [[nodiscard]] int Line() const { return property_.line; }

    [[nodiscard]] int Integer() const;
    [[nodiscard]] const String& Text() const;
    [[nodiscard]] const String& Identifier() const;
    [[nodiscard]] const std::vector<String>& Set() const;
    [[nodiscard]] TColor Color() const;
    [[nodiscard]] TNotifyEvent NotifyEvent() const;
    [[nodiscard]] TMouseEvent MouseEvent() const;

    [[noreturn]] void Fail(std::string_view word, std::string_view what) const;

private:
    void ExpectKind(FormValue::Kind kind, std::string_view what) const;
    [[nodiscard]] const Published::Method& Handler() const;

    std::string_view fileName_;
    const FormProperty& property_;
    const Published& names_;
};
