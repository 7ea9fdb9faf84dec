// The names a form publishes to its form file: its control fields and its handlers.
#pragma once

#include "Events.h"
#include "String.h"
#include "TObject.h"

#include <functional>
#include <map>
#include <utility>
#include <variant>

class Published {
public:
    // Every kind of event a form file can bind, declared here and nowhere else.
    using Method = std::variant<TNotifyEvent, TMouseEvent, TKeyEvent>;

    // className is the form's class as its form file names it, "TForm1" say.
    explicit Published(String className) : className_(std::move(className)) {}
    [[nodiscard]] const String& ClassName() const { return className_; }

    // The reader stores the control it creates under this name in slot, which must fit its class.
    template <class Control> Published& Field(const String& name, Control*& slot) {
        fields_[name] = [&slot](TObject* component) {
            slot = dynamic_cast<Control*>(component);
            return slot != nullptr;
        };
        return *this;
    }

    Published& Handler(const String& name, Method method) {
        methods_[name] = std::move(method);
        return *this;
    }

    // Binds component to the field of its name; false when no field fits it.
    bool AssignField(const String& name, TObject* component) const {
        const auto field = fields_.find(name);
        return field != fields_.end() && field->second(component);
    }
    [[nodiscard]] bool HasField(const String& name) const { return fields_.contains(name); }

    [[nodiscard]] const Method* FindHandler(const String& name) const {
        const auto method = methods_.find(name);
        return method == methods_.end() ? nullptr : &method->second;
    }

private:
    String className_;
    std::map<String, std::function<bool(TObject*)>, std::less<>> fields_;
    std::map<String, Method, std::less<>> methods_;
};
