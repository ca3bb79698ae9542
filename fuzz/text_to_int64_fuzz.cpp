// TextToInt64: the whole input is the text; its first eight bytes also give a 64-bit integer whose
// spellings must all be read back.
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/notation.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace tintlore;
using namespace tintlore::fuzz;

std::optional<std::int64_t> Read(const std::u16string& text) {
    try {
        return TextToInt64(text);
    } catch (const EConvertError& error) {
        // The refusal names the whole text exactly as it came in.
        TINTLORE_FUZZ_CHECK(error.Message() == u"'" + text + u"' is not a valid integer value");
        return std::nullopt;
    }
}

// An independent reading: blanks, a sign, then either a hex prefix and at most sixteen significant
// hex digits, or decimal digits whose value std::from_chars finds within 64 bits.
struct Reference {
    bool known = false; // the text has one of the two shapes whose outcome is computed here
    std::optional<std::int64_t> value;
};

Reference ReferenceReading(const std::u16string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';

    bool hex = false;
    if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        hex = true;
        i += 1;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    const std::u16string digits = text.substr(i);
    for (char16_t c : digits) {
        if (hex ? !IsHexDigit(c) : (c < u'0' || c > u'9')) return {}; // other shapes: no reference
    }
    if (digits.empty()) return {true, std::nullopt};

    if (hex) {
        std::size_t first = digits.find_first_not_of(u'0');
        if (first == std::u16string::npos) return {true, 0};
        if (digits.size() - first > 16) return {true, std::nullopt};
        std::uint64_t value = 0;
        for (std::size_t k = first; k < digits.size(); ++k)
            value = value * 16 + static_cast<std::uint64_t>(HexValue(digits[k]));
        if (negative) value = 0 - value;
        return {true, static_cast<std::int64_t>(value)};
    }
    std::string narrow = negative ? "-" : "";
    for (char16_t c : digits) narrow.push_back(static_cast<char>(c));
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    if (error != std::errc() || end != narrow.data() + narrow.size()) return {true, std::nullopt};
    return {true, value};
}

std::u16string Decimal(std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return Ascii(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

std::u16string Hex16(std::uint64_t value) {
    constexpr char digits[] = "0123456789abcdef";
    std::u16string text(16, u'0');
    for (int k = 15; k >= 0; --k, value >>= 4)
        text[static_cast<std::size_t>(k)] = static_cast<char16_t>(digits[value & 0xF]);
    return text;
}

void CheckReads(const std::u16string& text, std::int64_t expected) {
    const auto read = Read(text);
    TINTLORE_FUZZ_CHECK(read.has_value() && *read == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text = Utf16FromBytes(data, size);
    const auto read = Read(text);

    const Reference reference = ReferenceReading(text);
    if (reference.known) TINTLORE_FUZZ_CHECK(read == reference.value);

    // An accepted text stands for a value whose plain spelling reads back the same.
    if (read) CheckReads(Decimal(*read), *read);

    // Every 64-bit integer, in each spelling the reader promises to accept.
    const auto value = static_cast<std::int64_t>(ReadUint64(data, size, 0, 8));
    const std::size_t blanks = size > 8 ? data[8] % 4 : 0;
    const std::u16string lead(blanks, u' ');
    const std::u16string decimal = Decimal(value);
    CheckReads(decimal, value);
    CheckReads(lead + decimal, value);
    if (value >= 0) {
        CheckReads(u"+" + decimal, value);
        CheckReads(lead + u"+" + u"000" + decimal, value);
    }
    // Sixteen hex digits (any leading zeros) give the two's complement pattern; "-" negates it.
    const auto pattern = static_cast<std::uint64_t>(value);
    CheckReads(lead + u"$" + Hex16(pattern), value);
    CheckReads(lead + u"0X0" + Hex16(pattern), value);
    CheckReads(lead + u"-x" + Hex16(0 - pattern), value);
    // One digit more than the range allows is refused.
    constexpr std::int64_t tenth = std::numeric_limits<std::int64_t>::max() / 10;
    if (value > tenth || value < -tenth) {
        TINTLORE_FUZZ_CHECK(!Read(decimal + u"0").has_value());
    } else {
        CheckReads(decimal + u"0", value * 10);
    }
    if (pattern >> 60 != 0) TINTLORE_FUZZ_CHECK(!Read(u"$" + Hex16(pattern) + u"0").has_value());
    return 0;
}
