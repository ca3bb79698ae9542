#include "core/nearest.h"

#include "core/catalogues.h"
#include "core/colour_difference.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>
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
    // Eight digits are $AARRGGBB, except in a TColor catalogue (its one eight-digit value is clNone).
    if (parts.value.size() == 9 && !CatalogueInfoOf(catalogue)->tcolorValues) {
        e.colour = FromRgb(static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                           static_cast<std::uint8_t>(v));
        e.alpha = static_cast<std::uint8_t>(v >> 24);
    }
    return e;
}

bool IsVisible(const CatalogueEntry& e) { return e.alpha != 0 && TopByteOf(e.colour) == 0; }

const std::vector<CatalogueEntry>& Entries() {
    static const std::vector<CatalogueEntry> entries = [] {
        std::vector<CatalogueEntry> all;
        for (int n = 1; n <= CatalogueCount; ++n) {
            int position = 0;
            for (std::u16string_view item : Catalogue(n)) all.push_back(ParseEntry(n, ++position, item));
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

// The visible entries of one selection (all catalogues, or one) and their distinct colours, sorted
// by lightness: a lightness gap alone bounds dE00 from below, so a search can start at the query's
// lightness and stop going outward early. L, a, b and chroma are also kept as separate arrays for
// the cheap bound's loop; `byColour` finds an exact match.
struct Selection {
    std::vector<Swatch> swatches;
    std::vector<std::uint32_t> indices; // entry indices, grouped by swatch, catalogue order within
    std::vector<double> L, a, b, C;
    std::vector<std::pair<TColor, std::uint32_t>> byColour; // (colour, swatch), sorted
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
    for (std::uint32_t i = 0; i < s.swatches.size(); ++i) {
        const Lab& lab = s.swatches[i].lab;
        s.L.push_back(lab.L);
        s.a.push_back(lab.a);
        s.b.push_back(lab.b);
        s.C.push_back(std::sqrt(lab.a * lab.a + lab.b * lab.b));
        s.byColour.push_back({s.swatches[i].colour, i});
    }
    std::sort(s.byColour.begin(), s.byColour.end());
    return s;
}

const Selection& SelectionOf(int catalogue) {
    static const std::array<Selection, CatalogueCount + 1> selections = [] {
        std::array<Selection, CatalogueCount + 1> all;
        for (int n = 0; n <= CatalogueCount; ++n) all[n] = BuildSelection(n);
        return all;
    }();
    return selections[catalogue];
}

// Lower bounds for CIEDE2000, so that most swatches are ruled out without its angles, sines and
// exponential. With l, c and h the lightness, chroma and hue terms, dE00^2 = l^2 + c^2 + h^2 + RT*c*h
// and |RT| = RC * sin(2 * dTheta) <= RC * sin(60 degrees), since dTheta never exceeds 30 degrees.
// sin(2 * 30 degrees): the largest rotation's sine.
const double SinMaxRotation = std::sin(2 * Ciede2000RotationPeak * std::numbers::pi / 180);

// The cheap bound, squared: a few table reads, no square root or division, since it runs for every
// swatch. With R the largest |RT|, l^2 + c^2 + h^2 - R|c||h| keeps at least (1 - R/2) of c^2 + h^2;
// c^2 + h^2 >= (dC'^2 + dH'^2) / SC^2, where dC'^2 + dH'^2 = (1 + G)^2 da^2 + db^2 is the squared
// distance of the two colours in the a'b' plane. G falls and C'bar = (1 + G) Cbar rises with
// Cbar, so over a bin of C1 + C2 the least G and the largest SC and RC are those at its top.
// SL grows with |Lbar - 50|: its largest value in a bin is at the end farther from 50.
class CheapBound {
public:
    CheapBound() {
        for (std::size_t i = 0; i < lightness_.size(); ++i) {
            const double lo = static_cast<double>(i) / LightnessBins, hi = lo + 1.0 / LightnessBins;
            const double m = std::max(std::abs(lo - 50), std::abs(hi - 50));
            const double SL = Ciede2000SL(50 + m);
            lightness_[i] = 1 / (SL * SL);
        }
        for (std::size_t i = 0; i < chroma_.size(); ++i) {
            const double Cbar = (static_cast<double>(i) + 1) / ChromaBins / 2;
            const double G = Ciede2000G(Cbar), Cpbar = (1 + G) * Cbar;
            const double SC = Ciede2000SC(Cpbar);
            chroma_[i] = {(1 + G) * (1 + G), 1 / (SC * SC), 1 - Ciede2000RC(Cpbar) * SinMaxRotation / 2};
        }
    }
    // The bound and, for picking likely near swatches, a rough estimate: the same terms, the chroma
    // one at full weight.
    std::pair<double, double> operator()(double L1, double a1, double b1, double C1, double L2, double a2,
                                         double b2, double C2) const {
        const double dL = L2 - L1, da = a2 - a1, db = b2 - b1;
        // Lightness stays within 0 to 100 and chroma below 140 for sRGB colours; the clamps and
        // the fallback only guard the tables.
        const auto l =
            std::min(static_cast<std::size_t>((L1 + L2) * (LightnessBins / 2.0)), lightness_.size() - 1);
        const auto c = static_cast<std::size_t>((C1 + C2) * ChromaBins);
        const ChromaFactors f =
            c < chroma_.size() ? chroma_[c] : ChromaFactors{1, Direct(C1 + C2), 1 - SinMaxRotation};
        const double lightness = dL * dL * lightness_[l], chroma = (f.aGain * da * da + db * db) * f.scale;
        // Two hues of 0 to 180 degrees (b >= 0, whatever G does to a) have a mean hue at least 95
        // degrees from 275: dTheta < 2e-5 degrees and |RT| < 1.2e-6, so RT takes almost nothing.
        const double kept = b1 >= 0 && b2 >= 0 ? 1 - 1e-6 : f.kept;
        return {lightness + kept * chroma, lightness + chroma};
    }

private:
    struct ChromaFactors {
        double aGain, scale, kept; // (1 + G)^2, 1 / SC^2, 1 - R / 2
    };
    // Any G (0 to 0.5), so C'bar <= 1.5 Cbar.
    static double Direct(double Csum) {
        const double SC = Ciede2000SC(0.75 * Csum);
        return 1 / (SC * SC);
    }
    static constexpr int LightnessBins = 8; // per unit of L
    static constexpr int ChromaBins = 4;    // per unit of C1 + C2
    std::array<double, 100 * LightnessBins + 1> lightness_{};
    std::array<ChromaFactors, 300 * ChromaBins> chroma_{};
};

// Puts an item into a sorted list of at most k, dropping the greatest if it overflows. k is small:
// shifting in place beats a binary search and vector::insert.
[[gnu::always_inline]] inline void KeepLeast(std::vector<std::pair<double, std::uint32_t>>& list,
                                             std::pair<double, std::uint32_t> item, std::size_t k) {
    if (list.size() < k) list.push_back(item);
    std::size_t i = list.size() - 1;
    for (; i > 0 && item < list[i - 1]; --i) list[i] = list[i - 1];
    list[i] = item;
}

// Per-thread room for one search, so a query allocates nothing but its answer.
struct Scratch {
    std::vector<double> bounds;                          // cheap bound squared, per swatch of the window
    std::vector<std::pair<double, std::uint32_t>> seeds; // (estimate, swatch)
    std::vector<std::pair<double, std::uint32_t>> best;  // (dE, entry index), sorted
};

} // namespace

std::span<const CatalogueEntry> CatalogueEntries() { return Entries(); }

Naming NameColour(TColor colour, std::size_t k, int catalogue) {
    Naming naming;
    NameColour(colour, k, catalogue, naming);
    return naming;
}

void NameColour(TColor colour, std::size_t k, int catalogue, Naming& result) {
    result.matches.clear();
    if (TopByteOf(colour) != 0) {
        result.kind = NamingKind::Unmeasurable;
        return;
    }
    result.kind = NamingKind::Approximate;
    if (catalogue < 0 || catalogue > CatalogueCount) return;
    const auto& entries = Entries();
    const Selection& s = SelectionOf(catalogue);
    const std::size_t n = s.swatches.size();

    const auto same = std::lower_bound(s.byColour.begin(), s.byColour.end(), std::pair{colour, 0u});
    if (same != s.byColour.end() && same->first == colour) {
        const Swatch& sw = s.swatches[same->second];
        result.kind = NamingKind::Exact;
        for (std::uint32_t i = 0; i < sw.indexCount; ++i)
            result.matches.push_back({entries[s.indices[sw.firstIndex + i]], 0.0});
        return;
    }

    if (k == 0 || n == 0) return;

    thread_local Scratch scratch;
    auto& best = scratch.best; // the k best so far; entry index order is catalogue order
    best.clear();
    auto consider = [&](std::uint32_t swatch, double dE) {
        const Swatch& sw = s.swatches[swatch];
        for (std::uint32_t i = 0; i < sw.indexCount; ++i) {
            const std::pair<double, std::uint32_t> candidate{dE, s.indices[sw.firstIndex + i]};
            if (best.size() == k && !(candidate < best.back())) return;
            KeepLeast(best, candidate, k);
        }
    };

    const Lab q = SrgbToLab(RedOf(colour), GreenOf(colour), BlueOf(colour));
    const double qC = std::sqrt(q.a * q.a + q.b * q.b);
    if (k >= n) {
        // Every swatch has at least one entry, so every one may count.
        for (std::uint32_t i = 0; i < n; ++i) consider(i, Ciede2000(q, s.swatches[i].lab));
    } else {
        static const CheapBound cheapBound;
        auto bound = [&](std::size_t i) {
            return cheapBound(q.L, q.a, q.b, qC, s.L[i], s.a[i], s.b[i], s.C[i]);
        };
        // A window of swatches around the query's lightness, some more than k.
        const std::size_t at =
            static_cast<std::size_t>(std::lower_bound(s.L.begin(), s.L.end(), q.L) - s.L.begin());
        const std::size_t reach = k + 8;
        const std::size_t lo = at > reach ? at - reach : 0, hi = std::min(n, at + reach);
        auto& bounds = scratch.bounds;
        auto& seeds = scratch.seeds;
        bounds.resize(hi - lo);
        seeds.clear();
        // The k swatches of the window with the least estimate are likely near: measured first,
        // their k or more entries set a limit that rules out most of the rest.
        for (std::size_t i = lo; i < hi; ++i) {
            const auto [b, estimate] = bound(i);
            bounds[i - lo] = b;
            const std::pair<double, std::uint32_t> seed{estimate, static_cast<std::uint32_t>(i)};
            if (seeds.size() < k || seed < seeds.back()) KeepLeast(seeds, seed, k);
        }
        // Once best holds k entries, a swatch whose bound is strictly beyond the k-th best (with room
        // for rounding) cannot even tie with it.
        auto limit = [&] {
            const double l = best.back().first * (1 + 1e-9) + 1e-9;
            return l * l;
        };
        double limitSquared = std::numeric_limits<double>::infinity();
        auto measure = [&](std::size_t i, double b) {
            if (b > limitSquared) return;
            const Swatch& sw = s.swatches[i];
            if (best.size() == k && !Ciede2000CloseBoundWithin(q, qC, sw.lab, s.C[i], limitSquared)) return;
            consider(static_cast<std::uint32_t>(i), Ciede2000(q, sw.lab));
            if (best.size() == k) limitSquared = limit();
        };
        // A seed's swatch often carries several entries (the web colours stand in three catalogues),
        // so the first seeds may already fill best and rule out the others. The window has more than
        // k swatches, so after the seeds best holds k entries.
        for (const auto& [estimate, i] : seeds) {
            measure(i, bounds[i - lo]);
            bounds[i - lo] = std::numeric_limits<double>::infinity();
        }
        for (std::size_t i = lo; i < hi; ++i) measure(i, bounds[i - lo]);
        // Outside the window, outward until the lightness gap alone rules a swatch out. Beyond a
        // swatch below the query, Lbar lies between (qL + lowest L) / 2 and qL, where SL is largest
        // at one end or the other; likewise above.
        auto gapFactor = [&](double A, double B) {
            const double SL = std::max(Ciede2000SL(A), Ciede2000SL(B)) * (1 + 1e-9);
            return 1 / (SL * SL);
        };
        const double below = gapFactor((q.L + s.L.front()) / 2, q.L),
                     above = gapFactor(q.L, (q.L + s.L.back()) / 2);
        for (std::size_t i = lo; i-- > 0;) {
            const double dL = q.L - s.L[i];
            if (dL * dL * below > limitSquared) break;
            measure(i, bound(i).first);
        }
        for (std::size_t i = hi; i < n; ++i) {
            const double dL = s.L[i] - q.L;
            if (dL * dL * above > limitSquared) break;
            measure(i, bound(i).first);
        }
    }
    for (const auto& [dE, index] : best) result.matches.push_back({entries[index], dE});
}

} // namespace tintlore
