// palette: which colours end up together, the edge of --within, what counts as one colour, and the
// records in text and JSON.

#include "cli/palette.h"
#include "cli_support.h"
#include "core/colour.h"
#include "core/colour_difference.h"
#include "json_check.h"
#include "temp_folder.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <initializer_list>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace tintlore::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// "$00BBGGRR" of an RGB written 0xRRGGBB.
std::string TColorText(std::uint32_t rgb) {
    static const char* Digits = "0123456789ABCDEF";
    const auto value =
        AsUnsigned(FromRgb(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                           static_cast<std::uint8_t>(rgb)));
    // Eight digits with leading zeros, highest first, as the tool prints them: 0xF30E00 becomes
    // $00000EF3. Tests compare these texts directly.
    std::string text = "$";
    for (int shift = 28; shift >= 0; shift -= 4) text.push_back(Digits[(value >> shift) & 0xF]);
    return text;
}

// A form's lines, one "Color = TEXT" each, every text as often as asked.
std::string Form(std::initializer_list<std::pair<std::string, int>> uses) {
    // The text starts at column 11 of its line, after ten characters of prefix; the JSON test
    // relies on that column.
    std::string form;
    for (const auto& [text, count] : uses)
        for (int i = 0; i < count; ++i) form += "  Color = " + text + "\n";
    return form;
}

// Each cluster's members (their TColor field) from the text output, in order.
std::vector<std::vector<std::string>> Clusters(const std::string& out) {
    // Only lines starting with a tab and a dollar sign count as members. The location lines of -v
    // start with two tabs and are passed over.
    std::vector<std::vector<std::string>> clusters;
    for (const std::string& line : Lines(out)) {
        if (line.starts_with("cluster "))
            clusters.emplace_back();
        else if (line.starts_with("\t$") && !clusters.empty())
            clusters.back().push_back(line.substr(1, line.find('\t', 1) - 1));
    }
    return clusters;
}

// The shortest decimal that reads back as exactly `value`.
std::string Exact(double value) {
    // Without a precision, to_chars writes the shortest text that round-trips, so a --within built
    // from it can hit a distance to the last bit.
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    return std::string(text, end);
}

// Measures with the unrounded doubles of the core functions, whereas the text output shows two
// decimals and JSON four.
double DeltaE(std::uint32_t x, std::uint32_t y) {
    auto lab = [](std::uint32_t rgb) {
        return SrgbToLab(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                         static_cast<std::uint8_t>(rgb));
    };
    return Ciede2000(lab(x), lab(y));
}

// A pair whose distance, about 2.2668, lies just inside the default reach of 2.3.
const std::string Red = TColorText(0xFF0000), NearRed = TColorText(0xF30E00);

TEST(Palette, AColourExactlyAtTheDistanceIsInsideAndAHairBeyondIsOutside) {
    // #FF0000 to #F30E00: dE00 2.26679883780415..., worked out by hand and by the formula alike.
    const double deltaE = DeltaE(0xFF0000, 0xF30E00);
    // Pins the distance first: the six-decimal cases below sit right around it, 2.266798 under and
    // 2.266799 over, and would mean nothing if it moved.
    ASSERT_NEAR(deltaE, 2.2667988378, 1e-9);
    const std::string form = Form({{Red, 2}, {NearRed, 1}});
    // Red has two uses against one, so it leads in both outcomes.
    const std::vector<std::vector<std::string>> together{{Red, NearRed}}, apart{{Red}, {NearRed}};
    // Exact(deltaE) must still join the two, so the limit is inclusive; the next double below it
    // must part them.
    const struct {
        std::string within;
        std::vector<std::vector<std::string>> clusters;
    } cases[] = {
        {"", together}, // the default, 2.3
        {"2.266799", together},
        {"2.266798", apart},
        {Exact(deltaE), together},
        {Exact(std::nextafter(deltaE, 0.0)), apart},
        {"2", apart},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"palette", "-"};
        // An empty text means the option is left out, so the default applies. It does not mean an
        // empty value, which is an error tested further down.
        if (!c.within.empty()) args.insert(args.end(), {"--within", c.within});
        const CliRun run = RunTool(args, form);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Clusters(run.out), c.clusters) << "--within " << c.within << "\n" << run.out;
    }
}

TEST(Palette, TheMostUsedColourLeadsAndAChainDoesNotPullInColoursBeyondTheLeadersReach) {
    // Greys A ~ B ~ C: A to B 1.50, B to C 1.45, but A to C 2.95, beyond 2.3.
    const std::string A = TColorText(0x808080), B = TColorText(0x848484), C = TColorText(0x888888);
    // These three checks hold the premise: neighbours within reach, the ends not. Without them a
    // change in the colour formula could leave the cases passing for the wrong reason.
    ASSERT_LT(DeltaE(0x808080, 0x848484), 2.3);
    ASSERT_LT(DeltaE(0x848484, 0x888888), 2.3);
    ASSERT_GT(DeltaE(0x808080, 0x888888), 2.3);
    // Only distance to the leader counts. With uses 3, 2, 1, A leads and takes B at 1.50; C is
    // near B, but B is no leader, and A is 2.95 away, so C stands alone.
    const struct {
        std::string form;
        std::vector<std::vector<std::string>> clusters;
    } cases[] = {
        {Form({{A, 3}, {B, 2}, {C, 1}}), {{A, B}, {C}}},
        {Form({{A, 2}, {B, 3}, {C, 1}}), {{B, A, C}}}, // the middle one reaches both
        {Form({{A, 1}, {B, 2}, {C, 3}}), {{C, B}, {A}}},
        // Equal uses: the lower value leads, so which colour a team keeps does not depend on file order.
        {Form({{C, 1}, {B, 1}, {A, 1}}), {{A, B}, {C}}},
    };
    for (const auto& c : cases) {
        const CliRun run = RunTool({"palette", "-"}, c.form);
        EXPECT_EQ(Clusters(run.out), c.clusters) << c.form << run.out;
    }
}

TEST(Palette, ClustersComeByUsesThenByMembersThenByTheLeadersValue) {
    const std::string blue = TColorText(0x0000FF), nearBlue = TColorText(0x0000FE),
                      green = TColorText(0x008000), white = TColorText(0xFFFFFF);
    // Blue's cluster and green have 4 uses, white 4 too; the cluster of two colours comes first, then
    // green ($00008000) before white ($00FFFFFF); red with 5 uses before them all.
    const CliRun run =
        RunTool({"palette", "-"}, Form({{white, 4}, {green, 4}, {nearBlue, 1}, {blue, 3}, {Red, 5}}));
    // The form lists the colours in nearly the reverse order, so the result cannot come from the
    // order of the input.
    EXPECT_EQ(Clusters(run.out),
              (std::vector<std::vector<std::string>>{{Red}, {blue, nearBlue}, {green}, {white}}));
    // The count is the sum over the cluster, 3 + 1, and the leader is blue because it has three of
    // those uses.
    EXPECT_THAT(Lines(run.out), ::testing::Contains("cluster 2\t4 uses\t2 colours\tleader $00FF0000"));
}

TEST(Palette, OneColourHoweverItIsWrittenButFmxAlphaKeepsColoursApart) {
    // clRed, a VCL number, an FMX name and an FMX value are one opaque red; half-transparent red is
    // another colour, which clusters only with its own alpha; transparent values are one colour to
    // drop, whatever their RGB.
    const std::string form = Form({{"clRed", 1},
                                   {"255", 1},
                                   {"claRed", 1},
                                   {"xFFFF0000", 1},
                                   {"x80FF0000", 2},
                                   {"x80FE0000", 1},
                                   {"x7FFE0000", 1},
                                   {"claNull", 1},
                                   {"x00FFFFFF", 1}});
    // Expected sums: four spellings of opaque red give 4 uses, alpha 0x80 gives 2 + 1 = 3, the two
    // transparent values give 2, and alpha 0x7F gives 1. The last differs from the group before by
    // one step of alpha and still stays apart.
    const CliRun run = RunTool({"palette", "-"}, form);
    EXPECT_EQ(run.status, 0) << run.err;
    // Each member line ends with two separate comparisons. The fourth field is the distance to the
    // cluster's leader, while the last names catalogue colours with their own distance. So
    // $000000FE shows 0.00 where it leads itself and 0.21 where it follows red, yet 1:Red 0.21
    // both times.
    EXPECT_THAT(
        Lines(run.out),
        ElementsAre("cluster 1\t4 uses\t1 colour\tleader $000000FF",
                    "\t$000000FF\t#FF0000\t4\t0.00\texact\tclRed, 1:Red, 2:clWebRed, 3:Red, 4:claRed",
                    "cluster 2\t3 uses\t2 colours\tleader $000000FF alpha 128",
                    "\t$000000FF\t#FF000080\t2\t0.00\texact\tclRed, 1:Red, 2:clWebRed, 3:Red, 4:claRed",
                    "\t$000000FE\t#FE000080\t1\t0.21\tnearest\t1:Red 0.21",
                    "cluster 3\t2 uses\t2 colours\tleader $00000000 alpha 0",
                    "\t$00000000\t#00000000\t1\t-\ttransparent\t3:Null, 4:claNull",
                    "\t$00FFFFFF\t#FFFFFF00\t1\t-\ttransparent\t-",
                    "cluster 4\t1 use\t1 colour\tleader $000000FE alpha 127",
                    "\t$000000FE\t#FE00007F\t1\t0.00\tnearest\t1:Red 0.21"));
}

TEST(Palette, ColoursWithNoRgbAreEachAClusterOfTheirOwnHoweverFarTheReach) {
    // clBtnFace by name and by number is one value; nothing else ever joins it, even within 100, which
    // takes both measured colours into one cluster.
    const std::string form = Form({{"clBtnFace", 2},
                                   {"$FF00000F", 1},
                                   {"clWindow", 1},
                                   {"clNone", 1},
                                   {"clDefault", 1},
                                   {"clBlack", 1},
                                   {"clGray", 1}});
    const CliRun run = RunTool({"palette", "-", "--within", "100"}, form);
    // The button face has 2 + 1 = 3 uses and comes first, then black and grey with 2 together. The
    // three single-use values follow by unsigned value, so $FF000005 comes last, not first as it
    // would as a negative number.
    EXPECT_EQ(Clusters(run.out),
              (std::vector<std::vector<std::string>>{
                  {"$FF00000F"}, {"$00000000", "$00808080"}, {"$1FFFFFFF"}, {"$20000000"}, {"$FF000005"}}))
        << run.out;
    // Both the RGB and the distance are a dash here, since neither exists for a system colour.
    EXPECT_THAT(run.out, HasSubstr("\t$FF00000F\t-\t3\t-\tunmeasurable\tclBtnFace\n"));
    // Stops before the distance on purpose of this check: it is only about grey being measured and
    // used once.
    EXPECT_THAT(run.out, HasSubstr("\t$00808080\t#808080\t1\t"));
}

TEST(Palette, WithinTakesADecimalAboveZeroUpToAHundred) {
    // Arguments are lists because the option comes in three shapes: a separate value, one joined
    // by an equals sign, and none at all. The limit 100 itself passes and 100.01 does not; 1e1 is
    // refused although it means 10, so exponents are not accepted.
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"--within", "2.3"}, 0},    {{"--within=100"}, 0},    {{"--within", "0.001"}, 0},
        {{"--within", "7"}, 0},      {{"--within", "0"}, 2},   {{"--within", "-1"}, 2},
        {{"--within", "100.01"}, 2}, {{"--within", "1e1"}, 2}, {{"--within", "2,3"}, 2},
        {{"--within", "nan"}, 2},    {{"--within", "inf"}, 2}, {{"--within="}, 2},
        {{"--within", " 2"}, 2},     {{"--within", "abc"}, 2}, {{"--within"}, 2},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"palette", "-"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun run = RunTool(args, Form({{"clRed", 1}}));
        EXPECT_EQ(run.status, c.status) << ::testing::PrintToString(c.args) << run.err;
        // A refused value must stop the run before any output, even though the form on standard
        // input is good.
        if (c.status == 2) {
            EXPECT_THAT(run.err, HasSubstr("option '--within' needs a decimal above 0, up to 100"));
            EXPECT_EQ(run.out, "");
        }
    }
    // Only palette takes them.
    EXPECT_THAT(RunTool({"scan", "-", "--within", "3"}).err, HasSubstr("--within does not apply to scan"));
    // The short option is reported under its long name.
    EXPECT_THAT(RunTool({"scan", "-", "-v"}).err, HasSubstr("--verbose does not apply to scan"));
}

TEST(Palette, VerboseListsEveryLocationBeneathItsColourInScanOrder) {
    TempFolder folder;
    // Write returns the path, which is then part of the expected location lines.
    const std::string form =
        folder.Write("a.dfm", "object F: TForm\n  Color = clRed\n  Font.Color = $0000FE\nend\n");
    // Two colours on one line check the columns: clRed starts at 8 and the cast at 20, where
    // TColor begins and not the number inside it.
    const std::string unit = folder.Write("b.pas", "begin\n  C := clRed; D := TColor($00000000);\nend.\n");
    const CliRun run = RunTool({"palette", "-v", folder.Path()});
    EXPECT_EQ(run.status, 0) << run.err;
    // Red is used once in each file, so its two locations come from both, a.dfm before b.pas. Near
    // red adds the third use of the cluster.
    EXPECT_THAT(
        Lines(run.out),
        ElementsAre(
            "cluster 1\t3 uses\t2 colours\tleader $000000FF",
            "\t$000000FF\t#FF0000\t2\t0.00\texact\tclRed, 1:Red, 2:clWebRed, 3:Red, 4:claRed",
            "\t\t" + form + ":2:11\tclRed", "\t\t" + unit + ":2:8\tclRed",
            "\t$000000FE\t#FE0000\t1\t0.21\tnearest\t1:Red 0.21", "\t\t" + form + ":3:16\t$0000FE",
            "cluster 2\t1 use\t1 colour\tleader $00000000",
            "\t$00000000\t#000000\t1\t0.00\texact\tclBlack, 1:Black, 2:clWebBlack, 3:Black, 3:Alpha, 4:claBlack",
            "\t\t" + unit + ":2:20\tTColor($00000000)"));
    // Without -v, only the member lines.
    EXPECT_EQ(Lines(RunTool({"palette", folder.Path(), "-n", "1", "--catalogue", "1"}).out).size(), 5u);
}

TEST(Palette, JsonIsOneObjectAClusterWithItsMembersAndTheirLocationsWithVerbose) {
    const std::string form = Form({{"clRed", 2}, {"$0000FE", 1}, {"clBtnFace", 1}});
    const CliRun plain = RunTool({"palette", "--json", "-"}, form);
    const CliRun verbose = RunTool({"palette", "--json", "-v", "-"}, form);
    // Four uses but two clusters, hence two lines. The count is asserted first because the lines
    // are indexed below.
    ASSERT_EQ(Lines(plain.out).size(), 2u) << plain.out;
    ASSERT_EQ(Lines(verbose.out).size(), 2u) << verbose.out;

    const auto cluster = ParseJson(Lines(verbose.out)[0]);
    ASSERT_TRUE(cluster) << verbose.out;
    EXPECT_THAT(cluster->Keys(), ElementsAre("cluster", "uses", "colours", "leader", "alpha", "members"));
    // Numbers are compared as text, since the reader keeps them as written.
    EXPECT_EQ(cluster->Member("uses")->text, "3");
    EXPECT_EQ(cluster->Member("colours")->text, "2");
    EXPECT_EQ(cluster->Member("leader")->text, "$000000FF");
    const auto& members = cluster->Member("members")->items;
    // Must hold before members[1] is touched; index 1 is near red, as red leads with two uses.
    ASSERT_EQ(members.size(), 2u);
    EXPECT_THAT(members[1].Keys(),
                ElementsAre("tcolor", "rgb", "alpha", "uses", "de00", "kind", "names", "locations"));
    EXPECT_EQ(members[1].Member("rgb")->text, "#FE0000");
    // Four decimals here, where the text output rounds the same distance to 0.21.
    EXPECT_EQ(members[1].Member("de00")->text, "0.2079");
    EXPECT_EQ(members[1].Member("kind")->text, "nearest");
    const auto& locations = members[0].Member("locations")->items;
    ASSERT_EQ(locations.size(), 2u);
    EXPECT_THAT(locations[1].Keys(), ElementsAre("path", "line", "column", "text"));
    EXPECT_EQ(locations[1].Member("path")->text, "<stdin>");
    EXPECT_EQ(locations[1].Member("line")->text, "2");
    EXPECT_EQ(locations[1].Member("column")->text, "11");

    // A system colour: no RGB, no difference.
    const auto system = ParseJson(Lines(plain.out)[1]);
    ASSERT_TRUE(system) << plain.out;
    const auto& member = system->Member("members")->items.at(0);
    // The member must be present with the value null, unlike locations below, which must be absent
    // altogether without -v.
    EXPECT_EQ(member.Member("rgb")->type, JsonValue::Type::Null);
    EXPECT_EQ(member.Member("de00")->type, JsonValue::Type::Null);
    EXPECT_EQ(member.Member("kind")->text, "unmeasurable");
    EXPECT_EQ(member.Member("locations"), nullptr);
}

TEST(Palette, NoColourIsStatusOneAndAnUnreadablePathStillLetsTheRestRun) {
    // Valid input without a colour: nothing is printed and only the status tells.
    const CliRun none = RunTool({"palette", "-"}, "begin end.\n");
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");

    TempFolder folder;
    folder.Write("a.pas", "C := clRed;\n");
    // The missing path comes first, so the cluster in the output proves that the run went on past
    // the error. The status is still 1 although a colour was found.
    const CliRun run = RunTool({"palette", folder.Path() + "/missing.pas", folder.Path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("missing.pas: No such file or directory"));
    EXPECT_THAT(run.out, HasSubstr("cluster 1\t1 use\t1 colour\tleader $000000FF\n"));
}

// The bands of lightness and the bound only skip work: the clusters are those of the plain rule, which
// measures every pair. Crowded dark colours make large clusters and long chains; some share an alpha.
TEST(Palette, ClustersAreThoseOfMeasuringEveryPair) {
    // The fixed seed makes the engine give the same numbers on each run.
    std::mt19937 random(21);
    std::uniform_int_distribution<int> channel(0, 47), uses(1, 6), alphaPick(0, 9);
    std::set<std::uint64_t> seen;
    std::vector<cli::PaletteColour> colours;
    // Counts distinct colours, not attempts. There are 48 * 48 * 48 = 110592 colours to draw from,
    // so 1500 are soon reached.
    while (colours.size() < 1500) {
        // The factors keep red up to 94, green up to 47 and blue up to 141, which crowds the
        // colours together in the dark.
        const TColor colour = FromRgb(static_cast<std::uint8_t>(channel(random) * 2),
                                      static_cast<std::uint8_t>(channel(random)),
                                      static_cast<std::uint8_t>(channel(random) * 3));
        const int pick = alphaPick(random);
        // One pick in ten gives alpha 128, one gives 0 and the other eight are opaque, so the
        // half-transparent, transparent and measured rules all get work.
        const cli::PaletteKey key{colour, static_cast<std::uint8_t>(pick == 0 ? 128 : pick == 1 ? 0 : 255)};
        // A repeated key is dropped, so the order below has no ties and the leaders are fully
        // determined.
        if (seen.insert(key.Order()).second)
            colours.push_back({key, static_cast<std::size_t>(uses(random)), {}});
    }
    // Two values with no RGB, which must each end up alone.
    colours.push_back({{clNone, 255}, 3, {}});
    colours.push_back({{clDefault, 255}, 3, {}});
    const double within = 3.5;

    // The rule as written, pair by pair: (leader, members with their dE00 or -1), in leader order.
    std::vector<std::size_t> order(colours.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indices rather than colours, because members are named by their index in colours on
    // both sides of the comparison.
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        return colours[x].uses != colours[y].uses ? colours[x].uses > colours[y].uses
                                                  : colours[x].key.Order() < colours[y].key.Order();
    });
    std::vector<bool> taken(colours.size());
    std::set<std::vector<std::pair<std::size_t, double>>> expected;
    for (const std::size_t leader : order) {
        // A colour taken by an earlier leader can no longer lead.
        if (taken[leader]) continue;
        taken[leader] = true;
        const cli::PaletteKey key = colours[leader].key;
        // The leader goes first, at distance 0, or -1 where there is nothing to measure.
        std::vector<std::pair<std::size_t, double>> members{{leader, key.Measurable() ? 0.0 : -1}};
        for (const std::size_t other : order) {
            const cli::PaletteKey o = colours[other].key;
            // A leader that is neither measurable nor transparent skips every candidate and stays
            // a cluster of one.
            if (taken[other] || (!key.Measurable() && !key.Transparent())) continue;
            // Transparent colours join whatever their RGB, so no distance is taken and the reach
            // plays no part.
            if (key.Transparent() && o.Transparent()) {
                members.push_back({other, -1});
            } else if (key.Measurable() && o.Measurable() && o.alpha == key.alpha) {
                auto lab = [](TColor c) { return SrgbToLab(RedOf(c), GreenOf(c), BlueOf(c)); };
                const double dE = Ciede2000(lab(key.colour), lab(o.colour));
                // Skips only what is beyond the reach; a colour exactly at it joins.
                if (dE > within) continue;
                members.push_back({other, dE});
            } else {
                continue;
            }
            // Reached only by colours that joined, as the other branches continue with the next
            // one.
            taken[other] = true;
        }
        // Starts after the leader to keep it in front, since who leads is part of the result. The
        // order of the other members is evened out and so not tested here.
        std::sort(members.begin() + 1, members.end());
        expected.insert(members);
    }

    std::set<std::vector<std::pair<std::size_t, double>>> clustered;
    std::size_t large = 0;
    // Turns the tool's clusters into the same shape: m.colour is an index into colours, and a
    // missing distance becomes the -1 used above. The distances are then compared as exact
    // doubles.
    for (const cli::PaletteCluster& cluster : cli::ClusterPalette(colours, within)) {
        std::vector<std::pair<std::size_t, double>> members;
        for (const cli::PaletteMember& m : cluster.members)
            members.push_back({m.colour, m.deltaE.value_or(-1)});
        std::sort(members.begin() + 1, members.end());
        clustered.insert(members);
        // Adds 1 for each cluster of five or more.
        large += cluster.members.size() >= 5;
    }
    EXPECT_GT(large, 20u); // the case is worth its name
    // Compares the sizes first, so that a failure shows two counts; the check after it only says
    // false. Both are sets, so the order of the clusters is left to the other tests.
    EXPECT_EQ(clustered.size(), expected.size());
    EXPECT_TRUE(clustered == expected);
}

} // namespace
} // namespace tintlore::testing
