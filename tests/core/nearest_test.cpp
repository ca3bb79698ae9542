/*
 * Checks how catalogue items are parsed into entries and how NameColour answers a colour: with the
 * entries equal to it or, if there are none, with the k nearest by Ciede2000. Worked cases come
 * first and settle the kinds of answer, the order of ties, the catalogue filter and the entries
 * that do not count. After that, ExpectAgreesWithFullSort computes the distances itself, sorts
 * them and demands the same answer from NameColour, for random colours and for those close to
 * catalogue colours or grey.
 */
#include "core/catalogues.h"
#include "core/colour_difference.h"
#include "core/nearest.h"
#include "core/text.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tintlore {
namespace {

// "catalogue:name" for each match, to compare whole answers at a glance.
std::vector<std::string> Names(const Naming& naming) {
    // The order of the matches is kept, so comparing two lists checks the ranking as well as the
    // content.
    std::vector<std::string> out;
    for (const NamedMatch& m : naming.matches)
        out.push_back(std::to_string(m.entry.catalogue) + ":" + ToUtf8(m.entry.name));
    return out;
}

using Strings = std::vector<std::string>;

TEST(CatalogueEntriesTest, ParsesEveryItemInCatalogueOrder) {
    const auto entries = CatalogueEntries();
    std::size_t i = 0;
    for (int n = 1; n <= CatalogueCount; ++n) {
        // Positions start again at 1 in each catalogue, while i runs on through the whole list.
        int position = 0;
        for (std::u16string_view item : Catalogue(n)) {
            // Must stop the test here, because the next line would otherwise index past the end of
            // entries.
            ASSERT_LT(i, entries.size());
            const CatalogueEntry& e = entries[i++];
            EXPECT_EQ(e.catalogue, n);
            EXPECT_EQ(e.position, ++position);
            EXPECT_EQ(e.item, item);
            // Joining value and name with the comma has to restore the item exactly, so nothing
            // may be trimmed or normalised in parsing.
            EXPECT_EQ(std::u16string(e.value) + u"," + std::u16string(e.name), item);
        }
    }
    // Catches surplus entries at the end, which the loop would not notice.
    EXPECT_EQ(i, entries.size());
}

TEST(CatalogueEntriesTest, ValuesBecomeColourAndAlpha) {
    const auto entries = CatalogueEntries();
    // The entry asked for must exist, because the iterator is dereferenced as it comes.
    auto find = [&](int catalogue, std::u16string_view name) {
        return *std::find_if(entries.begin(), entries.end(), [&](const CatalogueEntry& e) {
            return e.catalogue == catalogue && e.name == name;
        });
    };
    // VCL values are already $00BBGGRR; FMX values are $AARRGGBB.
    EXPECT_EQ(find(1, u"Maroon").colour, 0x000080);
    EXPECT_EQ(find(1, u"Maroon").alpha, 0xFF);
    // The red byte F0 sits lowest in a TColor, so the RGB colour F0F8FF reads 0xFFF8F0 here.
    EXPECT_EQ(find(2, u"clWebAliceBlue").colour, 0xFFF8F0);
    EXPECT_EQ(find(3, u"Aliceblue").colour, 0xFFF8F0);
    EXPECT_EQ(find(3, u"Aliceblue").alpha, 0xFF);
    // This entry and the two with alpha 0 below are the three that NameColour leaves out of its
    // answers.
    EXPECT_EQ(find(1, u"Represents no colors (black)").colour, clNone);
    EXPECT_EQ(find(3, u"Null").alpha, 0);
    EXPECT_EQ(find(4, u"claNull").alpha, 0);
    // Alpha is opaque black, unlike Null, and so turns up among the exact matches for black.
    EXPECT_EQ(find(3, u"Alpha").colour, 0);
    EXPECT_EQ(find(3, u"Alpha").alpha, 0xFF);
}

TEST(NameColourTest, ExactColourGivesEveryEqualEntryAndNothingElse) {
    const Naming maroon = NameColour(0x000080, 5);
    EXPECT_EQ(maroon.kind, NamingKind::Exact);
    EXPECT_EQ(Names(maroon), (Strings{"1:Maroon", "2:clWebMaroon", "3:Maroon", "4:claMaroon"}));
    for (const NamedMatch& m : maroon.matches) EXPECT_EQ(m.deltaE, 0.0);

    // All equal entries, whatever k is; the invisible Null and claNull share black's bytes but not its look.
    const Naming black = NameColour(0x000000, 1);
    EXPECT_EQ(black.kind, NamingKind::Exact);
    EXPECT_EQ(Names(black), (Strings{"1:Black", "2:clWebBlack", "3:Black", "3:Alpha", "4:claBlack"}));

    // Seven entries come back although k is 2: k limits approximate answers only.
    EXPECT_EQ(Names(NameColour(0x808080, 2)),
              (Strings{"1:Gray", "2:clWebGray", "3:Gray", "3:Grey", "3:DkGray", "4:claGray", "4:claGrey"}));
}

TEST(NameColourTest, HairAwayIsApproximateWithTiesInCatalogueOrder) {
    // Red is the low byte, so this is Maroon (0x80) moved by a single step of red, and equals no
    // entry.
    const Naming near = NameColour(0x000081, 5);
    ASSERT_EQ(near.kind, NamingKind::Approximate);
    // Maroon's four entries tie; whatever comes fifth is farther.
    const Strings names = Names(near);
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(Strings(names.begin(), names.begin() + 4),
              (Strings{"1:Maroon", "2:clWebMaroon", "3:Maroon", "4:claMaroon"}));
    EXPECT_GT(near.matches[0].deltaE, 0.0);
    EXPECT_LT(near.matches[0].deltaE, 0.5);
    // Exact equality of doubles is meant: the tied entries hold the same colour, and a rounding
    // difference between them would upset their catalogue order.
    EXPECT_EQ(near.matches[3].deltaE, near.matches[0].deltaE);
    EXPECT_GT(near.matches[4].deltaE, near.matches[3].deltaE);
    EXPECT_NEAR(near.matches[0].deltaE, Ciede2000(SrgbToLab(0x81, 0, 0), SrgbToLab(0x80, 0, 0)), 1e-12);

    // k cuts a tie in catalogue order.
    EXPECT_EQ(Names(NameColour(0x000081, 2)), (Strings{"1:Maroon", "2:clWebMaroon"}));
    EXPECT_TRUE(NameColour(0x000081, 0).matches.empty());
}

TEST(NameColourTest, ColoursWithoutRgbAreNotMeasured) {
    // The last value has Maroon's three low bytes, but its top byte of 01 means it is not a plain
    // RGB colour, so it must not be matched as Maroon.
    for (TColor c : {TColor(0xFF00000F), TColor(0xFF000000), clNone, clDefault, TColor(0x01000080)}) {
        const Naming n = NameColour(c, 5);
        EXPECT_EQ(n.kind, NamingKind::Unmeasurable) << std::hex << c;
        EXPECT_TRUE(n.matches.empty());
    }
}

TEST(NameColourTest, CatalogueFilter) {
    // Mint Green is only in catalogue 1 and catalogue 3 (as MoneyGreen).
    EXPECT_EQ(Names(NameColour(0xC0DCC0, 3)), (Strings{"1:Mint Green", "3:MoneyGreen"}));
    EXPECT_EQ(Names(NameColour(0xC0DCC0, 3, 3)), (Strings{"3:MoneyGreen"}));
    // The filter applies before the search for equal entries: catalogue 2 lacks this colour, so
    // the answer turns approximate even though catalogues 1 and 3 hold it exactly.
    const Naming web = NameColour(0xC0DCC0, 3, 2);
    EXPECT_EQ(web.kind, NamingKind::Approximate);
    ASSERT_EQ(web.matches.size(), 3u);
    for (const NamedMatch& m : web.matches) EXPECT_EQ(m.entry.catalogue, 2);

    EXPECT_EQ(Names(NameColour(0x000081, 1, 4)), (Strings{"4:claMaroon"}));
    // A number that belongs to no catalogue gives an empty answer and does not fall back to
    // searching them all.
    EXPECT_TRUE(NameColour(0x000081, 3, 5).matches.empty());
    EXPECT_TRUE(NameColour(0x000081, 3, -1).matches.empty());
}

TEST(NameColourTest, InvisibleEntriesNeverCount) {
    // Every visible entry, so the three invisible ones would have to show up if they counted.
    const Naming all = NameColour(0x010101, 10000);
    EXPECT_EQ(all.matches.size(), CatalogueEntries().size() - 3);
    for (const NamedMatch& m : all.matches) {
        EXPECT_NE(m.entry.alpha, 0);
        EXPECT_NE(m.entry.colour, clNone);
    }
    EXPECT_TRUE(std::is_sorted(all.matches.begin(), all.matches.end(),
                               [](const NamedMatch& x, const NamedMatch& y) { return x.deltaE < y.deltaE; }));
}

// The search rules most swatches out by lower bounds of dE00; it must give exactly what a full sort
// of every visible entry gives, order and values alike, for any selection and any k.
void ExpectAgreesWithFullSort(const std::vector<TColor>& colours) {
    const auto entries = CatalogueEntries();
    // Runs parallel to entries, so labs[i] and deltaE[i] belong to entries[i]; entries that do not
    // count get a slot too, to keep the indexes in step.
    std::vector<Lab> labs;
    for (const CatalogueEntry& e : entries)
        labs.push_back(SrgbToLab(RedOf(e.colour), GreenOf(e.colour), BlueOf(e.colour)));
    constexpr std::size_t ks[] = {1, 3, 5, 20};
    std::vector<double> deltaE(entries.size());
    // Distance first, then index: the default order of pairs thus puts ties in catalogue order
    // without a comparator of its own.
    std::vector<std::pair<double, std::size_t>> all;
    for (TColor colour : colours) {
        const Lab q = SrgbToLab(RedOf(colour), GreenOf(colour), BlueOf(colour));
        for (std::size_t i = 0; i < entries.size(); ++i) deltaE[i] = Ciede2000(q, labs[i]);
        // 0 stands for no filter; the distances computed above are reused for each selection.
        for (int catalogue = 0; catalogue <= CatalogueCount; ++catalogue) {
            all.clear();
            bool exact = false;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const CatalogueEntry& e = entries[i];
                if (e.alpha == 0 || e.colour == clNone || (catalogue != 0 && e.catalogue != catalogue))
                    continue;
                exact = exact || e.colour == colour;
                all.push_back({deltaE[i], i});
            }
            // Only the kind is compared here, as the distances play no part in an exact answer;
            // its contents are checked in the tests above.
            if (exact) {
                ASSERT_EQ(NameColour(colour, 1, catalogue).kind, NamingKind::Exact) << std::hex << colour;
                continue;
            }
            // 20 is the largest value in ks and has to grow with it, since the loop below reads
            // all[i] up to k. The minimum keeps partial_sort within a selection of fewer entries.
            const std::size_t top = std::min<std::size_t>(20, all.size());
            std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(top), all.end());
            for (std::size_t k : ks) {
                const Naming got = NameColour(colour, k, catalogue);
                ASSERT_EQ(got.kind, NamingKind::Approximate);
                ASSERT_EQ(got.matches.size(), std::min(k, all.size()));
                for (std::size_t i = 0; i < got.matches.size(); ++i) {
                    ASSERT_EQ(got.matches[i].entry.item, entries[all[i].second].item)
                        << std::hex << colour << std::dec << " catalogue " << catalogue << " k " << k << " #"
                        << i;
                    // Compared without tolerance, so the search has to report the full Ciede2000
                    // value and not one of its bounds.
                    ASSERT_EQ(got.matches[i].deltaE, all[i].first);
                }
            }
        }
    }
}

TEST(NameColourTest, AgreesWithFullSortOnRandomColours) {
    // The fixed seed gives the same colours on each run, so a failure can be repeated.
    std::mt19937 random(13);
    std::vector<TColor> colours;
    // The mask clears the top byte; with it set, a colour would be unmeasurable.
    for (int i = 0; i < 20000; ++i) colours.push_back(static_cast<TColor>(random() & 0xFFFFFF));
    ExpectAgreesWithFullSort(colours);
}

// Next to a catalogue colour the nearest ones are tiny distances, and entries sharing the colour tie;
// greys have no hue at all, the case the bounds treat apart.
TEST(NameColourTest, AgreesWithFullSortNearCatalogueColoursAndOnGreys) {
    std::vector<TColor> colours;
    for (const CatalogueEntry& e : CatalogueEntries()) {
        if (e.alpha == 0 || e.colour == clNone) continue;
        const int rgb[3] = {RedOf(e.colour), GreenOf(e.colour), BlueOf(e.colour)};
        for (int channel = 0; channel < 3; ++channel) {
            for (int step : {-1, 1}) {
                int moved[3] = {rgb[0], rgb[1], rgb[2]};
                // At the ends of the range the step is lost: 255 + 1 stays 255, which leaves the
                // catalogue colour itself and takes the exact branch of the comparison.
                moved[channel] = std::clamp(moved[channel] + step, 0, 255);
                colours.push_back(FromRgb(static_cast<std::uint8_t>(moved[0]),
                                          static_cast<std::uint8_t>(moved[1]),
                                          static_cast<std::uint8_t>(moved[2])));
            }
        }
    }
    for (int v = 0; v < 256; ++v)
        colours.push_back(FromRgb(static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v),
                                  static_cast<std::uint8_t>(v)));
    ExpectAgreesWithFullSort(colours);
}

} // namespace
} // namespace tintlore
