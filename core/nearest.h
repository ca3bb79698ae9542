#pragma once
// Names for a colour out of the four catalogues: exact matches, or the nearest entries by CIEDE2000.

#include "colour.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tintlore {

// One catalogue item, parsed.
struct CatalogueEntry {
    int catalogue;                         // 1 to 4
    int position;                          // 1-based, in catalogue order
    std::u16string_view item, value, name; // the whole item text and its two parts
    TColor colour;                         // $00BBGGRR; clNone for catalogue 1's "$1FFFFFFF" item
    std::uint8_t alpha;                    // $FF for the six-digit VCL values; the AA byte of $AARRGGBB
};

enum class NamingKind { Exact, Approximate, Unmeasurable };

struct NamedMatch {
    CatalogueEntry entry;
    double deltaE;
};

struct Naming {
    NamingKind kind;
    std::vector<NamedMatch> matches;
};

// Catalogue 0 means all four; any other number outside 1 to 4 gives Approximate with no matches.
// Entries that are not a visible colour (clNone's item, alpha 0: Null, claNull) never count.
// Exact: every visible entry with the same RGB, in catalogue order, deltaE 0, whatever k is; nothing
//   approximate is mixed in.
// Approximate: the k entries with the smallest dE00, ties in catalogue order (fewer if the
//   selection has fewer visible entries).
// Unmeasurable: any value whose top byte is not 0 -- system colours ($FF0000xx), clNone, clDefault,
//   and the odd values in between -- has no RGB of its own; matches stay empty and callers name it
//   with ColorToIdent.
Naming NameColour(TColor colour, std::size_t k, int catalogue = 0);
// The same into `result`, whose list keeps its room: for callers that name many colours.
void NameColour(TColor colour, std::size_t k, int catalogue, Naming& result);

// Every item of the four catalogues, visible or not, in catalogue order; parsed once.
std::span<const CatalogueEntry> CatalogueEntries();

} // namespace tintlore
