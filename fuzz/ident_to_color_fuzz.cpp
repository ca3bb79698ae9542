// IdentToColor / ColorToIdent / ColorToString: the whole input is a name; its first four bytes are
// also a colour value; and the first bytes pick a table row and which of its letters change case.
#include <cstdint>
#include <optional>
#include <string>

#include "core/idents.h"
#include "core/notation.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace tintlore;
using namespace tintlore::fuzz;

char16_t FoldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool EqualIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}

bool IsUpperHex8(std::u16string_view text) {
    if (text.size() != 8) return false;
    for (char16_t c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))) return false;
    }
    return true;
}

void CheckName(std::u16string_view name) {
    const std::optional<TColor> found = IdentToColor(name);

    // The first row that matches, scanned here without the library's help.
    std::optional<ColorIdent> row;
    for (const ColorIdent& r : ColorIdentTable()) {
        if (EqualIgnoringAsciiCase(r.name, name)) {
            row = r;
            break;
        }
    }
    TINTLORE_FUZZ_CHECK(found.has_value() == row.has_value());
    if (!found) return;
    TINTLORE_FUZZ_CHECK(*found == row->value);
    // Values are unique, so the value leads back to the row's own spelling.
    TINTLORE_FUZZ_CHECK(ColorToIdent(*found) == row->name);
    TINTLORE_FUZZ_CHECK(ColorToString(*found) == row->name);
    TINTLORE_FUZZ_CHECK(row->name.substr(0, 5) != u"clWeb");
}

void CheckValue(TColor value) {
    const std::u16string text = ColorToString(value);
    const std::optional<std::u16string_view> ident = ColorToIdent(value);
    if (ident) {
        TINTLORE_FUZZ_CHECK(text == *ident);
        TINTLORE_FUZZ_CHECK(IdentToColor(text) == value);
        // Only the table's ordinary rows can name a value with top byte 0.
        if (TopByteOf(value) == 0) {
            std::size_t index = 0;
            for (const ColorIdent& r : ColorIdentTable()) {
                if (r.value == value) break;
                ++index;
            }
            TINTLORE_FUZZ_CHECK(index < 20);
        }
    } else {
        TINTLORE_FUZZ_CHECK(text.size() == 9 && text[0] == u'$' &&
                            IsUpperHex8(std::u16string_view(text).substr(1)));
        TINTLORE_FUZZ_CHECK(TextToInt64(text) == static_cast<std::int64_t>(AsUnsigned(value)));
        TINTLORE_FUZZ_CHECK(!IdentToColor(text).has_value());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string name = Utf16FromBytes(data, size);
    CheckName(name);
    CheckValue(FromUnsigned(static_cast<std::uint32_t>(ReadUint64(data, size, 0, 4))));

    // A table name in any mixture of letter cases is found.
    if (size > 0) {
        const auto table = ColorIdentTable();
        const ColorIdent& row = table[data[0] % table.size()];
        const std::uint64_t mask = ReadUint64(data, size, 1, 8);
        std::u16string mixed(row.name);
        for (std::size_t i = 0; i < mixed.size() && i < 64; ++i) {
            const char16_t c = mixed[i];
            if ((mask >> i & 1) != 0 && ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) {
                mixed[i] = static_cast<char16_t>(c ^ 0x20);
            }
        }
        TINTLORE_FUZZ_CHECK(IdentToColor(mixed) == row.value);
        CheckName(mixed);
        CheckValue(row.value);
    }
    return 0;
}
