// The form reader: the one place that knows every class a form file may name.
#include "FormReader.h"

#include "FormFile.h"
#include "PropertyReader.h"
#include "TBitBtn.h"
#include "TEdit.h"
#include "TLabel.h"
#include "TPrintDialog.h"
#include "TSavePictureDialog.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <set>

namespace {

// A class a form file may name: a control on the client area, or a component without a window
// of its own, such as a dialog.
struct ObjectClass {
    // Compared with the class name in the form file; the first entry that matches is used.
    std::string_view name;
    // Makes one object of the class, hands it to the form, which owns it from then on, and returns
    // it as a TComponent, so that ReadObject treats controls and dialogs alike.
    TComponent& (*insert)(TForm& form);
};

template <class Control> TComponent& InsertControl(TForm& form) {
    return form.InsertControl(std::make_unique<Control>());
}
template <class Component> TComponent& InsertComponent(TForm& form) {
    return form.InsertComponent(std::make_unique<Component>());
}

constexpr std::array objectClasses{
    ObjectClass{"TLabel", &InsertControl<TLabel>},
    ObjectClass{"TEdit", &InsertControl<TEdit>},
    ObjectClass{"TBitBtn", &InsertControl<TBitBtn>},
    ObjectClass{"TSavePictureDialog", &InsertComponent<TSavePictureDialog>},
    ObjectClass{"TPrintDialog", &InsertComponent<TPrintDialog>},
};

// An unknown class or nested objects are refused before anything is made. After that the object
// already belongs to the form, so an error in its field or properties leaves it there while the
// exception passes on.
void ReadObject(TForm& form, std::string_view fileName, const FormObject& object,
                const Published& names) {
    const auto* kind =
        std::find_if(objectClasses.begin(), objectClasses.end(),
                     [&](const ObjectClass& c) { return c.name == object.className; });
    if (kind == objectClasses.end()) {
        ThrowFormError(fileName, object.line, object.className, "unknown class");
    }
    if (!object.children.empty()) {
        ThrowFormError(fileName, object.children.front().line, object.children.front().name,
                       {"a ", object.className, " cannot hold other objects"});
    }
    TComponent& component = kind->insert(form);
    component.SetName(object.name);
    // AssignField fails both for a missing field and for one of another type; HasField tells the
    // two apart so that the message fits.
    if (!names.AssignField(object.name, &component)) {
        if (names.HasField(object.name)) {
            ThrowFormError(fileName, object.line, object.name,
                           {"the form's field of this name is not a ", object.className});
        }
        ThrowFormError(fileName, object.line, object.name,
                       "the form publishes no field of this name");
    }
    // Properties are applied in the order of the file, each through a reader of its own that
    // carries its line for error messages.
    for (const FormProperty& property : object.properties) {
        const PropertyReader reader(fileName, property, names);
        if (!component.ReadProperty(reader)) {
            reader.Fail(property.name, {"unknown property of ", object.className});
        }
    }
    // Runs once this object has all its properties, but before later objects exist and before any
    // control's names are resolved.
    component.Loaded();
}

// The form's objects are made between its BeginLoading and EndLoading, whatever is thrown.
class Loading {
public:
    explicit Loading(TForm& form) : form_(form) { form_.BeginLoading(); }
    ~Loading() { form_.EndLoading(); }
    // A copy would call EndLoading a second time for one BeginLoading, so the guard can be neither
    // copied nor moved.
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;
    Loading(Loading&&) = delete;
    Loading& operator=(Loading&&) = delete;

private:
    TForm& form_;
};

} // namespace

void ReadForm(TForm& form, std::string_view fileName, std::string_view text,
              const Published& names) {
    // The whole text is parsed and its class checked before the form is touched, so an error in
    // either leaves the form as it was.
    const FormObject root = ParseFormFile(fileName, text);
    if (root.className != names.ClassName()) {
        ThrowFormError(fileName, root.line, root.className,
                       {"the form file describes another class than ", names.ClassName()});
    }
    form.SetName(root.name);
    // The form's own properties are set before any of the file's objects are made and before
    // loading begins.
    for (const FormProperty& property : root.properties) {
        const PropertyReader reader(fileName, property, names);
        if (!form.ReadProperty(reader)) {
            reader.Fail(property.name, {"unknown property of ", root.className});
        }
    }
    // Names already used by the form's objects. The check comes before ReadObject, so a second
    // Edit1 is reported at its own line and never made.
    std::set<String, std::less<>> seen;
    // Lives to the end of the function, so EndLoading runs after form.Loaded(), or on the way out
    // when something throws.
    const Loading loading(form);
    for (const FormObject& child : root.children) {
        if (!seen.insert(child.name).second) {
            ThrowFormError(fileName, child.line, child.name, "a second object of this name");
        }
        ReadObject(form, fileName, child, names);
    }
    // Never returns null: a name that matches no control throws with the line the caller kept.
    const auto find = [&](const String& name, int line) -> TControl* {
        for (const auto& control : form.Controls()) {
            if (control->Name() == name) {
                return control.get();
            }
        }
        ThrowFormError(fileName, line, name, "the form has no control of this name");
    };
    for (const auto& control : form.Controls()) {
        control->ResolveNames(find);
    }
    // Comes last, when every object is made and the controls' names are bound.
    form.Loaded();
}
