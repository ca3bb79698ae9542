// ParseForm over arbitrary bytes: a tree or an error, never both; every object's location points at
// its keyword; every name and raw value is a slice of the input; an error points inside the text. The
// audit of any tree resolves ratios between 1 and 21 against one of the two bars.
#include "core/form_audit.h"
#include "core/form_text.h"
#include "fuzz/fuzz_support.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

using namespace tintlore;

// Holds the offset at which each line begins, so one-based line n starts at starts[n - 1]. In a CR
// LF pair only the LF counts: "a\r\nb" gives 0 and 3. A break at the very end adds a start equal
// to the text's size.
struct Lines {
    std::vector<std::size_t> starts{0};
    explicit Lines(std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
                starts.push_back(i + 1);
    }
};

// Compares addresses, not characters, so an equal copy held elsewhere fails. An empty part passes
// wherever it points.
bool Inside(std::string_view part, std::string_view whole) {
    return part.empty() ||
           (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

bool StartsWithFolded(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    return EqualsAsciiNoCase(text.substr(0, word.size()), word);
}

// Recurses through list items and the property values of collection entries, so nested values meet
// the same conditions at every depth.
void CheckValue(const FormValue& value, std::string_view bytes) {
    TINTLORE_FUZZ_CHECK(Inside(value.text, bytes) && !value.text.empty());
    for (std::string_view member : value.Members())
        TINTLORE_FUZZ_CHECK(Inside(member, bytes) && !member.empty());
    for (const FormValue& item : value.Items()) CheckValue(item, bytes);
    for (const auto& item : value.Collection())
        for (const FormProperty& property : item) CheckValue(property.value, bytes);
}

void CheckObject(const FormObject& object, std::string_view bytes, const Lines& lines) {
    TINTLORE_FUZZ_CHECK(object.line >= 1 && object.line <= lines.starts.size());
    const std::size_t at = lines.starts[object.line - 1] + object.column - 1;
    // Must come before substr, which throws when the position is beyond the end. Line and column
    // are one-based, and the column counts bytes.
    TINTLORE_FUZZ_CHECK(at < bytes.size());
    const std::string_view keyword = bytes.substr(at);
    TINTLORE_FUZZ_CHECK(StartsWithFolded(keyword, object.kind == FormObjectKind::Object      ? "object"
                                                  : object.kind == FormObjectKind::Inherited ? "inherited"
                                                                                             : "inline"));
    // An object may lack a name, but not a class name.
    TINTLORE_FUZZ_CHECK(Inside(object.name, bytes) && Inside(object.className, bytes) &&
                        !object.className.empty());
    for (const FormProperty& property : object.properties) {
        TINTLORE_FUZZ_CHECK(Inside(property.name, bytes) && !property.name.empty());
        CheckValue(property.value, bytes);
    }
    for (const FormObject& child : object.children) CheckObject(child, bytes, lines);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const FormParse parse = ParseForm(bytes);
    // Between two booleans, != holds when exactly one is true, so past the error branch the root
    // is there to dereference.
    TINTLORE_FUZZ_CHECK(parse.root.has_value() != parse.error.has_value());
    const Lines lines(bytes);
    if (parse.error) {
        TINTLORE_FUZZ_CHECK(!parse.error->cause.empty());
        TINTLORE_FUZZ_CHECK(parse.error->line >= 1 && parse.error->line <= lines.starts.size());
        TINTLORE_FUZZ_CHECK(lines.starts[parse.error->line - 1] + parse.error->column - 1 <= size);
        return 0;
    }
    CheckObject(*parse.root, bytes, lines);
    for (FormDialect dialect : {FormDialect::Vcl, FormDialect::Lazarus, FormDialect::Fmx}) {
        AuditSettings settings;
        settings.dialect = dialect;
        for (const ContrastCheck& check : AuditForm(*parse.root, settings)) {
            // Contrast tops out at 21, black on white; the small excess leaves room for
            // floating-point rounding. The bars 3.0 and 4.5 have exact binary forms, so the
            // threshold can be compared with ==.
            TINTLORE_FUZZ_CHECK(check.ratio >= 1 && check.ratio <= 21.0000001);
            TINTLORE_FUZZ_CHECK(check.threshold == (check.large ? 3.0 : 4.5));
        }
    }
    return 0;
}
