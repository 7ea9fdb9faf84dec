// One property of a form file on its way into a control: typed access and located errors.
#pragma once

#include "Events.h"
#include "FormFile.h"
#include "Published.h"
#include "TColor.h"

#include <initializer_list>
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
    // True or False.
    [[nodiscard]] bool Boolean() const;
    [[nodiscard]] const std::vector<String>& Set() const;
    [[nodiscard]] TColor Color() const;
    // The handler the value names, which must be of the kind Event.
    template <class Event> [[nodiscard]] Event Handler() const {
        const auto* event = std::get_if<Event>(&Method());
        if (event == nullptr) {
            Fail(property_.value.text, {"this handler does not fit ", property_.name});
        }
        return *event;
    }

    [[noreturn]] void Fail(std::string_view word, std::string_view what) const;
    [[noreturn]] void Fail(std::string_view word,
                           std::initializer_list<std::string_view> what) const;

private:
    void ExpectKind(FormValue::Kind kind, std::string_view what) const;
    [[nodiscard]] const Published::Method& Method() const;

    std::string_view fileName_;
    const FormProperty& property_;
    const Published& names_;
};
