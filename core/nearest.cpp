#include "core/nearest.h"

#include "core/catalogues.h"
#include "core/colour_difference.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace tintlore {

namespace {

std::uint32_t HexValue(std::u16string_view digits) {
    std::uint32_t v = 0;
    for (char16_t c : digits) {
        const int d = c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10;
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    return v;
}

CatalogueEntry ParseEntry(int catalogue, int position, std::u16string_view item) {
    const LookupItem parts = SplitLookupItem(item);
    const std::uint32_t v = HexValue(parts.value.substr(1));
    CatalogueEntry e{catalogue, position, item, parts.value, parts.name, FromUnsigned(v), 0xFF};
    // Eight digits are $AARRGGBB, except catalogue 1's one eight-digit value, clNone.
    if (parts.value.size() == 9 && catalogue != 1) {
        e.colour = FromRgb(static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                           static_cast<std::uint8_t>(v));
        e.alpha = static_cast<std::uint8_t>(v >> 24);
    }
    return e;
}

bool IsVisible(const CatalogueEntry& e) {
    return e.alpha != 0 && TopByteOf(e.colour) == 0;
}

const std::vector<CatalogueEntry>& Entries() {
    static const std::vector<CatalogueEntry> entries = [] {
        std::vector<CatalogueEntry> all;
        for (int n = 1; n <= CatalogueCount; ++n) {
            int position = 0;
            for (std::u16string_view item : Catalogue(n))
                all.push_back(ParseEntry(n, ++position, item));
        }
        return all;
    }();
    return entries;
}

// One distinct visible colour of a catalogue selection, with the entries that carry it.
struct Swatch {
    Lab lab;
    TColor colour;
    std::uint32_t firstIndex, indexCount; // into Selection::indices
};

// The visible entries of one selection (all catalogues, or one), their distinct colours sorted by
// lightness. Since dE00 >= |dL| / SL and SL never exceeds 1.75, a search outward from the query's
// lightness can stop once the lightness gap alone rules out beating the k-th best.
struct Selection {
    std::vector<Swatch> swatches;
    std::vector<std::uint32_t> indices; // entry indices, grouped by swatch, catalogue order within
};

Selection BuildSelection(int catalogue) {
    const auto& entries = Entries();
    std::vector<std::pair<TColor, std::vector<std::uint32_t>>> groups;
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        const CatalogueEntry& e = entries[i];
        if (!IsVisible(e) || (catalogue != 0 && e.catalogue != catalogue)) continue;
        auto it =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == e.colour; });
        if (it == groups.end())
            groups.push_back({e.colour, {i}});
        else
            it->second.push_back(i);
    }
    Selection s;
    for (const auto& [colour, members] : groups) {
        s.swatches.push_back({SrgbToLab(RedOf(colour), GreenOf(colour), BlueOf(colour)), colour,
                              static_cast<std::uint32_t>(s.indices.size()),
                              static_cast<std::uint32_t>(members.size())});
        s.indices.insert(s.indices.end(), members.begin(), members.end());
    }
    std::stable_sort(s.swatches.begin(), s.swatches.end(),
                     [](const Swatch& x, const Swatch& y) { return x.lab.L < y.lab.L; });
    return s;
}

const Selection& SelectionOf(int catalogue) {
    static const std::array<Selection, CatalogueCount + 1> selections = [] {
        std::array<Selection, CatalogueCount + 1> all;
        for (int n = 0; n <= CatalogueCount; ++n)
            all[n] = BuildSelection(n);
        return all;
    }();
    return selections[catalogue];
}

constexpr double MaxSL = 1.75;

} // namespace

std::span<const CatalogueEntry> CatalogueEntries() {
    return Entries();
}

Naming NameColour(TColor colour, std::size_t k, int catalogue) {
    if (TopByteOf(colour) != 0) return {NamingKind::Unmeasurable, {}};
    if (catalogue < 0 || catalogue > CatalogueCount) return {NamingKind::Approximate, {}};
    const auto& entries = Entries();
    const Selection& s = SelectionOf(catalogue);

    for (const Swatch& sw : s.swatches) {
        if (sw.colour != colour) continue;
        Naming exact{NamingKind::Exact, {}};
        for (std::uint32_t i = 0; i < sw.indexCount; ++i)
            exact.matches.push_back({entries[s.indices[sw.firstIndex + i]], 0.0});
        return exact;
    }

    Naming near{NamingKind::Approximate, {}};
    if (k == 0 || s.swatches.empty()) return near;

    // The k best so far as (dE, entry index), kept sorted; entry index order is catalogue order.
    std::vector<std::pair<double, std::uint32_t>> best;
    best.reserve(k + 8);
    auto bound = [&] {
        return best.size() < k ? std::numeric_limits<double>::infinity() : best.back().first;
    };
    auto consider = [&](const Swatch& sw, double dE) {
        for (std::uint32_t i = 0; i < sw.indexCount; ++i) {
            const std::pair<double, std::uint32_t> candidate{dE, s.indices[sw.firstIndex + i]};
            if (best.size() == k && !(candidate < best.back())) return;
            best.insert(std::upper_bound(best.begin(), best.end(), candidate), candidate);
            if (best.size() > k) best.pop_back();
        }
    };

    const Lab q = SrgbToLab(RedOf(colour), GreenOf(colour), BlueOf(colour));
    const auto start = std::lower_bound(s.swatches.begin(), s.swatches.end(), q.L,
                                        [](const Swatch& sw, double L) { return sw.lab.L < L; });
    std::ptrdiff_t hi = start - s.swatches.begin();
    std::ptrdiff_t lo = hi - 1;
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(s.swatches.size());
    while (lo >= 0 || hi < count) {
        const double gapLo = lo >= 0 ? q.L - s.swatches[lo].lab.L : std::numeric_limits<double>::infinity();
        const double gapHi =
            hi < count ? s.swatches[hi].lab.L - q.L : std::numeric_limits<double>::infinity();
        const bool takeLo = gapLo < gapHi;
        // Strictly beyond the bound (with room for rounding): such a swatch cannot even tie.
        if ((takeLo ? gapLo : gapHi) > MaxSL * bound() + 1e-9) break;
        const Swatch& sw = s.swatches[takeLo ? lo-- : hi++];
        // The same bound with this pair's own SL is tighter and still far cheaper than the formula.
        const double Lm50 = (q.L + sw.lab.L) / 2 - 50;
        const double SL = 1 + 0.015 * Lm50 * Lm50 / std::sqrt(20 + Lm50 * Lm50);
        if (std::abs(sw.lab.L - q.L) / SL > bound() * (1 + 1e-9) + 1e-9) continue;
        consider(sw, Ciede2000(q, sw.lab));
    }
    for (const auto& [dE, index] : best)
        near.matches.push_back({entries[index], dE});
    return near;
}

} // namespace tintlore
