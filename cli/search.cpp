/*
 * Finds typed text inside catalogue items without regard to case. The needle is upper-cased once
 * by UpperForSearch, and SearchBoxMatches then folds an item's letters as it compares.
 */
#include "cli/search.h"

#include <algorithm>

namespace tintlore::cli {

namespace {

char16_t UpperAscii(char16_t c) {
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

} // namespace

std::u16string UpperForSearch(std::u16string_view text) {
    std::u16string upper;
    upper.reserve(text.size());
    for (char16_t c : text) {
        // One typed character can become several, so the needle may be longer than what was typed:
        // a lone sharp s searches for "SS".
        switch (c) {
        case u'\u0131': upper += u'I'; break;  // dotless i
        case u'\u017F': upper += u'S'; break;  // long s
        case u'\u00DF': upper += u"SS"; break; // sharp s
        case u'\uFB00': upper += u"FF"; break;
        case u'\uFB01': upper += u"FI"; break;
        case u'\uFB02': upper += u"FL"; break;
        case u'\uFB03': upper += u"FFI"; break;
        case u'\uFB04': upper += u"FFL"; break;
        case u'\uFB05':
        case u'\uFB06': upper += u"ST"; break;
        default: upper += UpperAscii(c);
        }
    }
    return upper;
}

bool SearchBoxMatches(std::u16string_view item, std::u16string_view upperNeedle) {
    if (upperNeedle.empty()) return true;
    if (item.size() < upperNeedle.size()) return false;
    // Only the item's side is folded here. A needle "RED" finds "Dark red", but a needle "red"
    // would match nothing.
    const auto found = std::search(item.begin(), item.end(), upperNeedle.begin(), upperNeedle.end(),
                                   [](char16_t a, char16_t b) { return UpperAscii(a) == b; });
    return found != item.end();
}

} // namespace tintlore::cli
