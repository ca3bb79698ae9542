#pragma once
// UTF-16 text helpers shared by the whole program. Lengths and positions count code units.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tintlore {

// Compares without regard to case for the letters a-z and A-Z only; every other code unit exactly.
constexpr char16_t FoldAsciiLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}
constexpr bool StartsWithIgnoringAsciiCase(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (FoldAsciiLetter(text[i]) != FoldAsciiLetter(prefix[i])) return false;
    return true;
}
constexpr bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && StartsWithIgnoringAsciiCase(a, b);
}

// Blank: empty, or only characters with codes 0 to 32.
bool IsBlank(std::u16string_view text);

// Splits at one separator into at most `limit` parts (limit >= 1). Empty parts are kept; everything
// behind the separator that ended the limit-th part is dropped. An empty text gives no parts.
// The parts view into `text`.
std::vector<std::u16string_view> SplitAtMost(std::u16string_view text, char16_t separator, std::size_t limit);

// Conversions for the places where UTF-16 meets byte strings (exception messages, Qt-free I/O).
// Unpaired surrogates become U+FFFD; invalid UTF-8 bytes become U+FFFD.
std::string ToUtf8(std::u16string_view text);
// One code point (up to U+10FFFF) as UTF-8.
void AppendCodePointUtf8(std::string& out, char32_t codePoint);
std::u16string FromUtf8(std::string_view text);

// Appends one code point (at most U+10FFFF, no surrogate half) as one or two UTF-16 code units.
void AppendUtf16(std::u16string& out, char32_t cp);

} // namespace tintlore
