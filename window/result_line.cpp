/*
 * Writes the result line and takes it apart again. ResultLineField relies on the exact layout that
 * FormatResultLine produces, so the two must change together. It checks both the number and the
 * hex before handing out any field, and tolerates the parentheses that DeleteFirstParentheses may
 * have removed.
 */
#include "window/result_line.h"

#include "core/notation.h"

namespace tintlore {

namespace {

bool IsDecimalDigits(std::u16string_view text) {
    if (text.empty()) {
        return false;
    }
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

// "$" and exactly eight upper-case hex digits, as GO writes them.
bool IsHex8Field(std::u16string_view text) {
    if (text.size() != 9 || text.front() != u'$') {
        return false;
    }
    for (char16_t c : text.substr(1)) {
        const bool digit = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
        if (!digit) {
            return false;
        }
    }
    return true;
}

} // namespace

std::u16string FormatResultLine(std::u16string_view name, std::uint32_t number) {
    std::u16string line;
    line.reserve(name.size() + 23); // " 4294967295 ($FFFFFFFF)" at most
    line += name;
    line += u' ';
    AppendDecimalDigits(line, number);
    line += u" ($";
    AppendHex8Digits(line, number);
    line += u')';
    return line;
}

std::u16string DeleteFirstParentheses(std::u16string_view line) {
    std::u16string result(line);
    if (const auto open = result.find(u'('); open != std::u16string::npos) {
        result.erase(open, 1);
    }
    // This search starts from the front of the shortened text. "Red (dark) 255 ($000000FF)" loses
    // both parentheses of the name and keeps those around the hex.
    if (const auto close = result.find(u')'); close != std::u16string::npos) {
        result.erase(close, 1);
    }
    return result;
}

// The returned field is a view into the given line, so the line must outlive it.
std::optional<std::u16string_view> ResultLineField(std::u16string_view line, int fieldIndex) {
    if (fieldIndex < 0 || fieldIndex > 2) {
        return std::nullopt;
    }
    const std::size_t lastBlank = line.rfind(u' ');
    // With the blank at position 0, lastBlank - 1 would wrap around and the next search would find
    // the same blank again.
    if (lastBlank == std::u16string_view::npos || lastBlank == 0) {
        return std::nullopt;
    }
    const std::size_t numberBlank = line.rfind(u' ', lastBlank - 1);
    if (numberBlank == std::u16string_view::npos) {
        return std::nullopt;
    }

    std::u16string_view hex = line.substr(lastBlank + 1);
    if (!hex.empty() && hex.front() == u'(') {
        hex.remove_prefix(1);
    }
    if (!hex.empty() && hex.back() == u')') {
        hex.remove_suffix(1);
    }
    const std::u16string_view number = line.substr(numberBlank + 1, lastBlank - numberBlank - 1);
    // Both fields are checked even when only the name is wanted; otherwise a bare name of several
    // words would pass as a result line.
    if (!IsHex8Field(hex) || !IsDecimalDigits(number)) {
        return std::nullopt;
    }

    // In "Red 255 ($000000FF)" the blanks are at 3 and 7, so the name is the first three
    // characters and the number the three from position 4. An empty name gives an empty field, not
    // nullopt.
    switch (fieldIndex) {
    case 0: return line.substr(0, numberBlank);
    case 1: return number;
    default: return hex;
    }
}

} // namespace tintlore
