#pragma once
// The four colour catalogues (lookup items "value,name") and the lookup-item split.

#include <span>
#include <string_view>

namespace tintlore {

inline constexpr int CatalogueCount = 4;

// Catalogue 1 to 4 in catalogue order; an empty span for any other number.
std::span<const std::u16string_view> Catalogue(int number);

struct LookupItem {
    std::u16string_view value; // views into the split text
    std::u16string_view name;
};

// Blank text: both empty. Otherwise the parts before and after the first comma (up to a second
// comma), untrimmed; a text without a comma is all value and an empty name.
LookupItem SplitLookupItem(std::u16string_view text);

} // namespace tintlore
