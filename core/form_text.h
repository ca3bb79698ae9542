#pragma once
// Delphi and Lazarus text forms (.dfm, .lfm, .fmx) read into their object tree: objects with their
// properties and children, each value kept as its kind and the exact text it was written as. Names,
// identifiers and raw values are views into the form text, which must outlive the tree.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintlore {

struct FormProperty;

enum class FormValueKind {
    Integer,    // 12, -3, $00FF00
    Float,      // 1.5, -2.0E-3, 1.5s (a suffix s, c or d marks single, currency or date)
    Identifier, // True, clBtnFace, alClient, DataModule1.Table1
    String,     // 'It''s', #13#10, 'a' + 'b', #$2022
    Set,        // [fsBold, fsItalic]
    List,       // ( 'a' 'b' 3 )
    Collection, // < item ... end item ... end >
    Binary      // { 0A1B... }: skipped, only its span kept
};

struct FormValueParts;

// Kept small: a form holds a value on nearly every line, so a big tree is a few times its text.
struct FormValue {
    FormValueKind kind = FormValueKind::Identifier;
    std::string_view text;                       // the whole value as written
    std::int64_t integer = 0;                    // Integer
    double number = 0;                           // Float
    std::shared_ptr<const FormValueParts> parts; // Set, List, Collection

    // String: the characters, in UTF-8; empty for any other kind.
    std::string Characters() const;
    // Set: the members as written.
    const std::vector<std::string_view>& Members() const;
    // List: the items.
    const std::vector<FormValue>& Items() const;
    // Collection: each item's properties.
    const std::vector<std::vector<FormProperty>>& Collection() const;
};

struct FormProperty {
    std::string_view name; // dotted as written: Font.Color
    FormValue value;
    std::size_t line = 0;
};

struct FormValueParts {
    std::vector<std::string_view> members;
    std::vector<FormValue> items;
    std::vector<std::vector<FormProperty>> collection;
};

enum class FormObjectKind { Object, Inherited, Inline };

struct FormObject {
    FormObjectKind kind = FormObjectKind::Object;
    std::string_view name; // empty for an unnamed object ("object TMenuItem")
    std::string_view className;
    std::optional<std::int64_t> index; // "inherited X: TY [2]"
    std::size_t line = 0, column = 0;  // of the object keyword: 1-based, the column in bytes
    std::vector<FormProperty> properties;
    std::vector<FormObject> children;

    // The last property of that name, ASCII case ignored; nullptr when not written.
    const FormProperty* Find(std::string_view propertyName) const;
};

struct FormError {
    std::size_t line = 0, column = 0;
    std::string cause;
};

struct FormParse {
    std::optional<FormObject> root;
    std::optional<FormError> error;
    std::optional<FormError> trailing; // text after the root's end: the root is read all the same
};

// Reads one form: its root object; anything but blanks after its end is noted in `trailing`. Lines end at LF,
// CR LF or a lone CR. The text is taken as bytes (ASCII, UTF-8 or an ANSI code page); #nn codes in strings
// are written out as UTF-8.
FormParse ParseForm(std::string_view text);

// ASCII letters compared without case.
bool EqualsAsciiNoCase(std::string_view a, std::string_view b);

} // namespace tintlore
