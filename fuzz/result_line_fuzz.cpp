// The result line: the input is read two ways. As a line of any text: a field ResultLineField returns
// is a piece of that line of the right shape. As the parts of a line (a colour value, and the rest
// as the name): FormatResultLine's line reads back into exactly those parts, also after
// DeleteFirstParentheses as the hex entry applies it.
#include <cstdint>
#include <optional>
#include <string>

#include "core/notation.h"
#include "fuzz/fuzz_support.h"
#include "window/result_line.h"

namespace {

using namespace tintlore;
using namespace tintlore::fuzz;

bool IsDecimalDigits(std::u16string_view text) {
    if (text.empty()) return false;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

bool IsHexField(std::u16string_view text) {
    if (text.size() != 9 || text[0] != u'$') return false;
    for (char16_t c : text.substr(1)) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))) return false;
    }
    return true;
}

void CheckAnyLine(const std::u16string& line) {
    TINTLORE_FUZZ_CHECK(!ResultLineField(line, -1).has_value());
    TINTLORE_FUZZ_CHECK(!ResultLineField(line, 3).has_value());

    const auto name = ResultLineField(line, 0);
    const auto number = ResultLineField(line, 1);
    const auto hex = ResultLineField(line, 2);
    // A line is either read as GO wrote it or not at all.
    TINTLORE_FUZZ_CHECK(name.has_value() == number.has_value() && number.has_value() == hex.has_value());
    if (!name) return;

    TINTLORE_FUZZ_CHECK(ViewsInto(*name, line) && ViewsInto(*number, line) && ViewsInto(*hex, line));
    TINTLORE_FUZZ_CHECK(IsDecimalDigits(*number));
    TINTLORE_FUZZ_CHECK(IsHexField(*hex));
    // The line is exactly name, blank, number, blank and the hex with or without each parenthesis.
    const std::u16string front = std::u16string(*name) + u" " + std::u16string(*number) + u" ";
    TINTLORE_FUZZ_CHECK(line.compare(0, front.size(), front) == 0);
    const std::u16string last = line.substr(front.size());
    const std::u16string h(*hex);
    TINTLORE_FUZZ_CHECK(last == h || last == u"(" + h || last == h + u")" || last == u"(" + h + u")");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckAnyLine(Utf16FromBytes(data, size));

    // GO's line for a name and a value.
    const auto value = static_cast<std::uint32_t>(ReadUint64(data, size, 0, 4));
    const std::u16string name = size > 4 ? Utf16FromBytes(data + 4, size - 4) : std::u16string();
    const std::u16string number = FormatDecimal(value);
    const std::u16string hex = u"$" + FormatHex8(value);
    const std::u16string line = FormatResultLine(name, value);
    TINTLORE_FUZZ_CHECK(line == name + u" " + number + u" (" + hex + u")");
    CheckAnyLine(line);
    TINTLORE_FUZZ_CHECK(ResultLineField(line, 0) == name);
    TINTLORE_FUZZ_CHECK(ResultLineField(line, 1) == number);
    TINTLORE_FUZZ_CHECK(ResultLineField(line, 2) == hex);

    const std::u16string stripped = DeleteFirstParentheses(line);
    CheckAnyLine(stripped);
    TINTLORE_FUZZ_CHECK(ResultLineField(stripped, 1) == number);
    TINTLORE_FUZZ_CHECK(ResultLineField(stripped, 2) == hex);
    return 0;
}
