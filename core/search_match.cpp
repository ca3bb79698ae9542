/*
 * Finds a filter text inside a row without regard to ASCII case. The filter is converted once by
 * UpperForSearch and then passed to the two match functions, which fold only the row's a to z
 * while comparing.
 */
#include "core/search_match.h"

#include <algorithm>

namespace tintlore {
namespace {

char16_t UpperAscii(char16_t c) {
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// The filter must already be upper case: a lower-case ASCII letter in it would never match a
// folded row character.
std::u16string_view::const_iterator Find(std::u16string_view row, std::u16string_view upperFilter) {
    return std::search(row.begin(), row.end(), upperFilter.begin(), upperFilter.end(),
                       [](char16_t a, char16_t b) { return UpperAscii(a) == b; });
}

} // namespace

std::u16string UpperForSearch(std::u16string_view text) {
    std::u16string upper;
    // A minimum only, since a sharp s or a ligature grows to two or three letters.
    upper.reserve(text.size());
    for (char16_t c : text) {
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

bool SearchBoxMatches(std::u16string_view row, std::u16string_view upperFilter) {
    // An empty filter accepts every row, though MatchSpanIn gives no span for it.
    if (upperFilter.empty()) return true;
    if (row.size() < upperFilter.size()) return false;
    return Find(row, upperFilter) != row.end();
}

MatchSpan MatchSpanIn(std::u16string_view row, std::u16string_view upperFilter) {
    if (upperFilter.empty() || row.size() < upperFilter.size()) return {};
    const auto found = Find(row, upperFilter);
    if (found == row.end()) return {};
    // Characters match one to one, so the filter's length is the span's: "NAV" in "clNavy" gives
    // {2, 3}.
    return {static_cast<int>(found - row.begin()), static_cast<int>(upperFilter.size())};
}

} // namespace tintlore
