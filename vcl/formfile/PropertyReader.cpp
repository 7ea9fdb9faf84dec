// Typed reading of a form file's property values.
#include "PropertyReader.h"

#include <array>
#include <limits>
#include <utility>

namespace {

struct NamedColor {
    std::string_view name;
    TColor color;
};

// Names are matched exactly, including case. A colour missing here can still be given as an
// integer if it is no system colour.
constexpr std::array namedColors{
    NamedColor{"clBlack", clBlack},
    NamedColor{"clWhite", clWhite},
    NamedColor{"clWindowText", clWindowText},
    NamedColor{"clBtnFace", clBtnFace},
};

std::string_view KindName(FormValue::Kind kind) {
    switch (kind) {
    case FormValue::Kind::Integer:
        return "an integer";
    case FormValue::Kind::Text:
        return "a string";
    case FormValue::Kind::Identifier:
        return "an identifier";
    case FormValue::Kind::Set:
        return "a set";
    }
    // Reached only if kind holds none of the enumerators.
    return "a value";
}

} // namespace

// Errors carry the line where the property starts, as the parser recorded it.
void PropertyReader::Fail(std::string_view word, std::string_view what) const {
    ThrowFormError(fileName_, property_.line, word, what);
}

void PropertyReader::Fail(std::string_view word,
                          std::initializer_list<std::string_view> what) const {
    ThrowFormError(fileName_, property_.line, word, what);
}

// For Left given as a string, the message ends "at 'Left': Left must be an integer".
void PropertyReader::ExpectKind(FormValue::Kind kind, std::string_view what) const {
    if (property_.value.kind != kind) {
        Fail(property_.name, {what, " must be ", KindName(kind)});
    }
}

int PropertyReader::Integer() const {
    ExpectKind(FormValue::Kind::Integer, property_.name);
    const std::int64_t value = property_.value.integer;
    // The parser keeps 64 bits, so the range is checked before the cast narrows the value.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        Fail(property_.name, "integer out of range");
    }
    return static_cast<int>(value);
}

// The reference points into the parsed property, so it lasts only as long as that does.
const String& PropertyReader::Text() const {
    ExpectKind(FormValue::Kind::Text, property_.name);
    return property_.value.text;
}

const String& PropertyReader::Identifier() const {
    ExpectKind(FormValue::Kind::Identifier, property_.name);
    return property_.value.text;
}

bool PropertyReader::Boolean() const {
    // Identifier() rejects other kinds first, so a quoted 'True' fails, as does "true" in lower
    // case.
    const String& value = Identifier();
    if (value != "True" && value != "False") {
        Fail(value, "not True or False");
    }
    return value == "True";
}

const std::vector<String>& PropertyReader::Set() const {
    ExpectKind(FormValue::Kind::Set, property_.name);
    return property_.value.members;
}

TColor PropertyReader::Color() const {
    if (property_.value.kind == FormValue::Kind::Integer) {
        const std::int64_t value = property_.value.integer;
        // The value is read as 0x00BBGGRR, so 255 is pure red. The limit keeps out the high bit
        // that marks system colours, which can therefore be given only by name.
        if (value < 0 || value > 0xFFFFFF) {
            Fail(property_.name, "colour out of range");
        }
        return TColor{static_cast<std::uint32_t>(value)};
    }
    const String& name = Identifier();
    for (const auto& named : namedColors) {
        if (named.name == name) {
            return named.color;
        }
    }
    Fail(name, "unknown colour");
}

// Finds the handler by name alone; Handler() then checks that its type fits the event. The
// reference points into the form's Published table.
const Published::Method& PropertyReader::Method() const {
    const String& name = Identifier();
    const Published::Method* method = names_.FindHandler(name);
    if (method == nullptr) {
        Fail(name, "the form publishes no handler of this name");
    }
    return *method;
}
