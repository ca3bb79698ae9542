#pragma once
// The search boxes' type-ahead rule: an item matches when its upper-cased text contains the
// upper-cased typed text. The catalogues are ASCII, so only the typed text needs full upper-casing.

#include <string>
#include <string_view>

namespace tintlore::cli {

// Upper case as the search box makes it, for every character that can still match ASCII text:
// a-z, and the few others whose upper case is ASCII (dotless i, long s, sharp s and the Latin
// ligatures, which grow to two or three letters). Any other character is kept as it is.
std::u16string UpperForSearch(std::u16string_view text);

// `upperNeedle` from UpperForSearch; an empty needle matches every item, as the open list shows all.
bool SearchBoxMatches(std::u16string_view item, std::u16string_view upperNeedle);

} // namespace tintlore::cli
