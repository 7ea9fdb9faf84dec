// Reads the text of a form file into a tree of objects and properties, without meaning.
//
//   object Form1: TForm1            an object, its name and class
//     Left = 300                    integer
//     Caption = 'Form1'             string: 'quoted' ('' is a quote), #1056 character codes
//     Color = clBtnFace             identifier
//     Font.Style = []               set of identifiers; dotted property names
//     object Edit1: TEdit ... end   nested objects
//   end
#pragma once

#include "String.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

struct FormValue {
    enum class Kind { Integer, Text, Identifier, Set };
    Kind kind = Kind::Integer;
    std::int64_t integer = 0;
    String text;                 // the string's UTF-8 text, or the identifier
    std::vector<String> members; // the set's identifiers
};

struct FormProperty {
    String name;
    FormValue value;
    int line = 0;
};

struct FormObject {
    String name;
    String className;
    int line = 0;
    std::vector<FormProperty> properties;
    std::vector<FormObject> children;
};

// Throws Exception naming the file, the line and the offending word on any malformed text.
FormObject ParseFormFile(std::string_view fileName, std::string_view text);

// The error every stage of reading a form raises: "FILE, line N, at 'WORD': WHAT". WHAT may come
// in parts, joined only when it is raised, so that a reader's error paths stay short.
[[noreturn, gnu::cold]] void ThrowFormError(std::string_view fileName, int line,
                                            std::string_view word, std::string_view what);
[[noreturn, gnu::cold]] void ThrowFormError(std::string_view fileName, int line,
                                            std::string_view word,
                                            std::initializer_list<std::string_view> what);
