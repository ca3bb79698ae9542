/*
 * Turns scan hits into distinct colours with use counts, then groups those colours around leaders.
 * The collector's colour list is the form the clustering takes, and clusters refer back to it by
 * index, so that list must keep its order while they are in use. Clustering ranks the colours by
 * uses, files the measurable ones into one lightness-sorted band per alpha, and lets each leader
 * search only its own band. An empty list gives no clusters.
 */
#include "cli/palette.h"

#include "core/colour_difference.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace tintlore::cli {

// A value with alpha is split into its RGB and alpha, so FMX $80FF0000 becomes TColor $000000FF
// with alpha 128.
PaletteKey PaletteKeyOf(const ScanHit& hit) {
    if (const auto* alpha = std::get_if<AlphaColor>(&hit.value)) return {RgbOf(*alpha), alpha->Alpha()};
    return {std::get<TColor>(hit.value), 255};
}

void PaletteCollector::Add(std::string_view where, const ScanHit& hit) {
    const PaletteKey key = PaletteKeyOf(hit);
    // The size before the push is the slot a new colour will get, so the push must follow at once.
    // An index also survives the vector's reallocation, where a pointer would not.
    const auto [at, added] = index_.try_emplace(key.Order(), colours_.size());
    if (added) colours_.push_back({key, 0, {}});
    PaletteColour& colour = colours_[at->second];
    ++colour.uses;
    if (!keepLocations_) return;
    // Only the last name is compared, so a file whose hits came in two separate runs would be
    // listed twice.
    if (files_.empty() || files_.back() != where) files_.emplace_back(where);
    colour.locations.push_back(
        {static_cast<std::uint32_t>(files_.size() - 1), hit.line, hit.column, std::string(hit.text)});
}

namespace {

// The measurable colours of one alpha, sorted by lightness: the lightness gap alone bounds CIEDE2000
// from below, so a leader looks only at the colours within a band of lightness around its own.
struct Band {
    struct Item {
        Lab lab;
        double chroma;
        std::size_t colour;
    };
    std::vector<Item> items;
    // The first item at or after i not yet in a cluster, found with path halving: a taken item is
    // passed over once, not by every later leader whose band holds it.
    std::vector<std::size_t> next;

    // `i` may equal the item count: the extra last slot points to itself and means none is left.
    // With four items and 1 and 2 taken, `next` is 0, 2, 3, 3, 4, and a search from 1 shortens its
    // link to 3 and returns 3.
    std::size_t Untaken(std::size_t i) {
        while (next[i] != i) {
            next[i] = next[next[i]];
            i = next[i];
        }
        return i;
    }
    void Take(std::size_t i) { next[i] = i + 1; }
};

Lab LabOf(TColor colour) { return SrgbToLab(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

} // namespace

std::vector<PaletteCluster> ClusterPalette(std::span<const PaletteColour> colours, double within) {
    const std::size_t n = colours.size();
    // Distinct keys leave no ties, so the unstable sorts that use this still give one fixed order.
    auto before = [&](std::size_t x, std::size_t y) {
        if (colours[x].uses != colours[y].uses) return colours[x].uses > colours[y].uses;
        return colours[x].key.Order() < colours[y].key.Order();
    };
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), before);

    std::map<std::uint8_t, Band> bands;
    for (std::size_t i = 0; i < n; ++i) {
        const PaletteKey key = colours[i].key;
        if (!key.Measurable()) continue;
        const Lab lab = LabOf(key.colour);
        bands[key.alpha].items.push_back({lab, std::hypot(lab.a, lab.b), i});
    }
    // Where each colour sits in its band.
    std::vector<std::size_t> place(n, 0);
    for (auto& [alpha, band] : bands) {
        std::sort(band.items.begin(), band.items.end(), [&](const Band::Item& x, const Band::Item& y) {
            return x.lab.L != y.lab.L ? x.lab.L < y.lab.L
                                      : colours[x.colour].key.Order() < colours[y.colour].key.Order();
        });
        // One slot more than the items, the end mark that taking the last item links to.
        band.next.resize(band.items.size() + 1);
        std::iota(band.next.begin(), band.next.end(), std::size_t{0});
        for (std::size_t i = 0; i < band.items.size(); ++i) place[band.items[i].colour] = i;
    }

    // dE00 >= |dL| / SL, and SL is largest at L* 0 and 100; a hair more for rounding.
    const double lightnessReach = within * Ciede2000SL(0) * (1 + 1e-9);
    const double limitSquared = within * within;

    // Indexed by colour, while a band's `next` is indexed by position in the band; a measurable
    // colour that joins a cluster must be marked in both.
    std::vector<bool> taken(n, false);
    std::vector<PaletteCluster> clusters;
    for (const std::size_t leader : order) {
        if (taken[leader]) continue;
        taken[leader] = true;
        PaletteCluster cluster;
        const PaletteKey key = colours[leader].key;
        cluster.members.push_back({leader, key.Measurable() ? std::optional<double>(0.0) : std::nullopt});
        if (key.Measurable()) {
            Band& band = bands[key.alpha];
            const Band::Item& lead = band.items[place[leader]];
            // Without this the search below would meet the leader itself, at difference 0, and add
            // it twice.
            band.Take(place[leader]);
            // With `within` 2.3 the reach is about 4.02, so a leader at L* 50 starts at about
            // 45.98 and stops past 54.02.
            const auto first =
                std::lower_bound(band.items.begin(), band.items.end(), lead.lab.L - lightnessReach,
                                 [](const Band::Item& item, double L) { return item.lab.L < L; });
            const double top = lead.lab.L + lightnessReach;
            for (std::size_t i = band.Untaken(static_cast<std::size_t>(first - band.items.begin()));
                 i < band.items.size() && band.items[i].lab.L <= top; i = band.Untaken(i + 1)) {
                const Band::Item& item = band.items[i];
                // Spares the full formula for pairs the bound rules out; those it lets through are
                // still measured. A colour rejected here or below stays free for a later leader.
                if (!Ciede2000CloseBoundWithin(lead.lab, lead.chroma, item.lab, item.chroma, limitSquared))
                    continue;
                const double deltaE = Ciede2000(lead.lab, item.lab);
                if (deltaE > within) continue;
                band.Take(i);
                taken[item.colour] = true;
                cluster.members.push_back({item.colour, deltaE});
            }
        } else if (key.Transparent()) {
            // Nothing shows whatever the RGB: every transparent value is one colour to consolidate.
            for (const std::size_t other : order) {
                if (taken[other] || !colours[other].key.Transparent()) continue;
                taken[other] = true;
                cluster.members.push_back({other, std::nullopt});
            }
        }
        // Members were found in lightness order; the leader stays in front, even when it is alone.
        std::sort(cluster.members.begin() + 1, cluster.members.end(),
                  [&](const PaletteMember& x, const PaletteMember& y) { return before(x.colour, y.colour); });
        for (const PaletteMember& member : cluster.members) cluster.uses += colours[member.colour].uses;
        clusters.push_back(std::move(cluster));
    }
    // Totals can reorder the clusters: a leader with 5 uses alone comes after one with 4 whose
    // member adds 3.
    std::stable_sort(clusters.begin(), clusters.end(), [&](const PaletteCluster& x, const PaletteCluster& y) {
        if (x.uses != y.uses) return x.uses > y.uses;
        if (x.members.size() != y.members.size()) return x.members.size() > y.members.size();
        return colours[x.members.front().colour].key.Order() < colours[y.members.front().colour].key.Order();
    });
    return clusters;
}

} // namespace tintlore::cli
