/*
 * Converts text between UTF-16 and UTF-8, and adds a blank test and a bounded split. Both
 * conversions scan once from the front and hand each decoded code point to an appender that
 * encodes it in the other form. Damaged input does not stop them: U+FFFD goes in and the scan
 * carries on. The appenders check nothing themselves, so the loops must pass them only valid code
 * points.
 */
#include "core/text.h"

#include <cstdint>

namespace tintlore {

bool IsBlank(std::u16string_view text) {
    for (char16_t c : text) {
        if (c > u' ') return false;
    }
    return true;
}

std::vector<std::u16string_view> SplitAtMost(std::u16string_view text, char16_t separator,
                                             std::size_t limit) {
    std::vector<std::u16string_view> parts;
    if (text.empty() || limit == 0) return parts;
    std::size_t start = 0;
    // With limit 2, "a,b,c" gives "a" and "b", and the loop ends with "c" unread. For "a," start
    // reaches the text's size, which find and substr both accept, so the last part is empty.
    while (parts.size() < limit) {
        const std::size_t at = text.find(separator, start);
        if (at == std::u16string_view::npos) {
            // The rest is one more part, also when it is empty after a trailing separator.
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    return parts;
}

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        // U+1F600 leaves 0xF600, whose upper ten bits 0x3D give 0xD83D and lower ten bits 0x200
        // give 0xDE00.
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 | (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 | (cp & 0x3FF)));
    }
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            AppendCodePointUtf8(out,
                                0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            // The loop's own step passes one half of the pair; without this one the low half would
            // be read again as unpaired.
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            AppendCodePointUtf8(out, Replacement);
        } else {
            AppendCodePointUtf8(out, c);
        }
    }
    return out;
}

std::u16string FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    std::size_t i = 0;
    auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    while (i < n) {
        const std::uint8_t b0 = byte(i);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        // Well-formed sequences as the Unicode standard tables them; a broken one gives one U+FFFD
        // for its longest valid beginning, and the scan resumes at the byte that broke it.
        std::size_t length = 0;
        // The second byte's range narrows after four lead bytes: E0 and F0 bar overlong forms, ED
        // bars surrogates, F4 bars values above U+10FFFF. This keeps AppendUtf16 within its
        // precondition.
        std::uint8_t low = 0x80, high = 0xBF;
        char32_t cp = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
            cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            cp = b0 & 0x0F;
            if (b0 == 0xE0) low = 0xA0;
            if (b0 == 0xED) high = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            cp = b0 & 0x07;
            if (b0 == 0xF0) low = 0x90;
            if (b0 == 0xF4) high = 0x8F;
        } else {
            out.push_back(static_cast<char16_t>(Replacement));
            ++i;
            continue;
        }
        std::size_t k = 1;
        for (; k < length; ++k) {
            if (i + k >= n) break;
            const std::uint8_t b = byte(i + k);
            const std::uint8_t lo = k == 1 ? low : 0x80;
            const std::uint8_t hi = k == 1 ? high : 0xBF;
            if (b < lo || b > hi) break;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (k == length) {
            AppendUtf16(out, cp);
        } else {
            out.push_back(static_cast<char16_t>(Replacement));
        }
        // k counts the bytes accepted, lead byte included, so it is at least 1 and the scan
        // advances. E2 82 41 stops with k at 2: one U+FFFD, then 41 is read afresh as "A".
        i += k;
    }
    return out;
}

// A surrogate half would be encoded like any other value here, so ToUtf8 replaces unpaired ones
// before calling. U+20AC takes the three-byte branch and gives E2 82 AC.
void AppendCodePointUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace tintlore
