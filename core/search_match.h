#pragma once
// The search boxes' type-ahead match: a row matches when its upper-cased text contains the
// upper-cased filter text; the part that matches is what the open list marks in bold. The same rule
// serves `tintlore-cli find`.
//
// The rows are the catalogues, plain ASCII, so only the filter text needs full upper-casing: the
// few non-ASCII characters whose upper case is ASCII (dotless i, long s, sharp s, the Latin
// ligatures) are turned into it; any other non-ASCII character can only match itself.

#include <string>
#include <string_view>

namespace tintlore {

// The filter text upper-cased for matching (see above); its length may grow ("ß" gives "SS").
std::u16string UpperForSearch(std::u16string_view text);

// True when `row` contains `upperFilter` (from UpperForSearch), ASCII letters of the row compared
// without case. An empty filter matches every row, as the unfiltered list shows them all.
bool SearchBoxMatches(std::u16string_view row, std::u16string_view upperFilter);

// Where the first match of `upperFilter` falls in `row`, in code units from 0.
struct MatchSpan {
    int position = -1; // -1: no match (or an empty filter), nothing is marked
    int length = 0;
    friend bool operator==(const MatchSpan&, const MatchSpan&) = default;
};
MatchSpan MatchSpanIn(std::u16string_view row, std::u16string_view upperFilter);

} // namespace tintlore
