#pragma once
// The four colour catalogues (lookup items "value,name") and the lookup-item split.

#include <span>
#include <string_view>

namespace tintlore {

inline constexpr int CatalogueCount = 4;

// What each catalogue's numbers stand for, in one place: number 0 is the colour identifier table,
// 1 to 4 the catalogues.
enum class ScanVocabulary : unsigned char {
    None,         // the scanner takes no names from it (catalogue 1's names are prose)
    Words,        // its names stand alone in VCL code (clBtnFace, clWebAliceBlue); TColor values
    AlphaWords,   // its names stand alone in FMX code (claAliceblue); $AARRGGBB values
    AlphaMembers, // its names follow "TAlphaColors." or "TAlphaColorRec."; $AARRGGBB values
};

struct CatalogueInfo {
    int number;
    // Hex texts written $BBGGRR (and one full TColor, clNone's "$1FFFFFFF"), which a copy-down
    // turns around before GO; otherwise $RRGGBB or $AARRGGBB.
    bool vclTextOrder;
    // Values are TColor ($00BBGGRR), as opposed to $AARRGGBB alpha colours.
    bool tcolorValues;
    ScanVocabulary scanVocabulary;
};

// Row 0 is the identifier table; 1 to 4 the catalogues. Any other number: nullptr.
const CatalogueInfo* CatalogueInfoOf(int number);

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
