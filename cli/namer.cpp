#include "cli/namer.h"

#include "core/catalogues.h"
#include "core/idents.h"
#include "core/notation.h"

#include <optional>
#include <string>

namespace tintlore::cli {

namespace {

// "$" and the hex-8 value of each row of the identifier table, as its names show their value.
std::u16string_view IdentValueText(std::size_t row) {
    static const std::vector<std::u16string> texts = [] {
        std::vector<std::u16string> all;
        for (const ColorIdent& ident : ColorIdentTable())
            all.push_back(u"$" + FormatHex8(AsUnsigned(ident.value)));
        return all;
    }();
    return texts[row];
}

} // namespace

const ColourNames& Namer::Describe(TColor colour, bool transparent) {
    const std::uint64_t key = AsUnsigned(colour) | (transparent ? std::uint64_t{1} << 32 : 0);
    std::unique_ptr<Set>& made = sets_[(key * 0x9E3779B97F4A7C15u) >> (64 - SetBits)];
    if (!made) made = std::make_unique<Set>();
    Set& set = *made;
    Slot* slot = &set[0];
    for (int way = 0; way < Ways; ++way) {
        if (set[way].key == key) {
            set[way].used = ++clock_;
            return set[way].names;
        }
        if (set[way].used < slot->used) slot = &set[way];
    }
    // The least recently used slot of the set takes the new colour.
    slot->key = key;
    slot->used = ++clock_;
    Fill(slot->names, colour, transparent);
    return slot->names;
}

void Namer::Fill(ColourNames& result, TColor colour, bool transparent) {
    result.names.clear();
    result.printed.clear();
    if (transparent) {
        // Only the catalogues' own transparent items (Null, claNull) name such a value.
        result.kind = ColourKind::Transparent;
        for (const CatalogueEntry& entry : CatalogueEntries())
            if (entry.alpha == 0 && entry.colour == colour &&
                (catalogue_ == 0 || entry.catalogue == catalogue_))
                result.names.push_back(
                    {entry.catalogue, entry.position, entry.name, entry.value, std::nullopt});
        return;
    }
    Naming& naming = naming_;
    NameColour(colour, k_, catalogue_, naming);
    result.kind = naming.kind == NamingKind::Exact         ? ColourKind::Exact
                  : naming.kind == NamingKind::Approximate ? ColourKind::Nearest
                                                           : ColourKind::Unmeasurable;
    // The identifier table names a value exactly or not at all, and only when all catalogues count.
    if (catalogue_ == 0 && naming.kind != NamingKind::Approximate) {
        const auto table = ColorIdentTable();
        for (std::size_t row = 0; row < table.size(); ++row) {
            if (table[row].value != colour) continue;
            result.names.push_back(
                {0, static_cast<int>(row + 1), table[row].name, IdentValueText(row),
                 naming.kind == NamingKind::Exact ? std::optional<double>(0.0) : std::nullopt});
            break;
        }
    }
    for (const NamedMatch& match : naming.matches)
        result.names.push_back(
            {match.entry.catalogue, match.entry.position, match.entry.name, match.entry.value, match.deltaE});
}

} // namespace tintlore::cli
