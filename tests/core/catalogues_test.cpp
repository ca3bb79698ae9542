/*
 * Checks the four colour catalogues, lists of "value,name" texts, mostly against each other.
 * Catalogue 3 is the pivot: without its eight extra items it gives the CSS keywords, from which
 * catalogue 4 is derived by a prefix and catalogue 2 by reversing the bytes. Catalogue 1 is
 * compared with the identifier table, and a short list of known CSS values guards against an error
 * that the catalogues share. The last cases cover SplitLookupItem, on which the helpers here rely,
 * so a fault in it can fail many of the others.
 */
#include "core/catalogues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/idents.h"
#include "core/notation.h"

namespace tintlore {
namespace {

// Lowers A to Z and leaves every other character alone, which is enough for names checked to be
// ASCII letters.
std::u16string Lower(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return out;
}

// An empty text gives false, so a missing name cannot pass as well formed.
bool IsAsciiLetters(std::u16string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    });
}

// Lower-case digits are refused on purpose: the values must be written in capitals.
bool IsUpperHex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'); }

std::u16string Str(std::u16string_view text) { return std::u16string(text); }

// The eight FMX items that are not CSS keywords.
const std::set<std::u16string> FmxExtras = {u"LtGray",        u"MedGray", u"DkGray", u"MoneyGreen",
                                            u"LegacySkyBlue", u"Cream",   u"Null",   u"Alpha"};

// Owns its strings, so the parts can be changed, joined and used as map keys apart from the
// catalogue's text.
struct Item {
    std::u16string value;
    std::u16string name;
};

// Splits each text and keeps the order. The result is indexed from 0, while the failure messages
// and the extras' positions below count from 1.
std::vector<Item> Items(int number) {
    std::vector<Item> items;
    for (const std::u16string_view text : Catalogue(number)) {
        const LookupItem item = SplitLookupItem(text);
        items.push_back({Str(item.value), Str(item.name)});
    }
    return items;
}

// Catalogue 3 without its eight extra items: the 147 CSS keywords in keyword order.
std::vector<Item> CssItems() {
    std::vector<Item> items;
    for (const Item& item : Items(3)) {
        // Picked out by name and not by position, so the remaining 155 - 8 = 147 items keep their
        // order.
        if (!FmxExtras.contains(item.name)) items.push_back(item);
    }
    return items;
}

TEST(Catalogues, CountsAndEnds) {
    struct Case {
        int number;
        std::size_t count;
        std::u16string_view first;
        std::u16string_view last;
    };
    const Case cases[] = {
        {1, 21, u"$000000,Black", u"$1FFFFFFF,Represents no colors (black)"},
        {2, 138, u"$FFF8F0,clWebAliceBlue", u"$32CD9A,clWebYellowGreen"},
        {3, 155, u"$FFF0F8FF,Aliceblue", u"$FF000000,Alpha"},
        {4, 148, u"$FFF0F8FF,claAliceblue", u"$00000000,claNull"},
    };
    for (const Case& c : cases) {
        const auto catalogue = Catalogue(c.number);
        // Has to stop the case on a wrong size, since front() and back() are undefined for an
        // empty catalogue.
        ASSERT_EQ(catalogue.size(), c.count) << c.number;
        EXPECT_EQ(catalogue.front(), c.first) << c.number;
        EXPECT_EQ(catalogue.back(), c.last) << c.number;
    }
    // Index 153 is item 154, the last but one. In catalogue 4, index 146 is the last keyword
    // before claNull.
    EXPECT_EQ(Catalogue(3)[153], u"$00000000,Null");
    EXPECT_EQ(Catalogue(4)[146], u"$FF9ACD32,claYellowgreen");
    // Numbers outside 1 to 4, negative ones included, give an empty catalogue.
    EXPECT_TRUE(Catalogue(0).empty());
    EXPECT_TRUE(Catalogue(5).empty());
    EXPECT_TRUE(Catalogue(-1).empty());
}

TEST(Catalogues, ItemsAreWellFormed) {
    for (int number = 1; number <= CatalogueCount; ++number) {
        const auto catalogue = Catalogue(number);
        std::set<std::u16string> names;
        for (std::size_t i = 0; i < catalogue.size(); ++i) {
            const std::u16string_view text = catalogue[i];
            SCOPED_TRACE(testing::Message() << "catalogue " << number << " item " << i + 1);
            ASSERT_FALSE(text.empty());
            // With exactly one comma, splitting at it loses nothing, which the rejoined text below
            // confirms.
            EXPECT_EQ(std::count(text.begin(), text.end(), u','), 1);
            // Anything up to the space character counts as blank here, control characters
            // included, so no text may begin or end with one.
            EXPECT_GT(text.front(), u' ');
            EXPECT_GT(text.back(), u' ');

            const LookupItem item = SplitLookupItem(text);
            EXPECT_EQ(Str(item.value) + u"," + Str(item.name), text);
            // insert() reports false in its second member when the name is already in the set. The
            // set is made anew for each catalogue, as names may recur between them.
            EXPECT_TRUE(names.insert(Str(item.name)).second) << "repeated name";

            // The leading "$" is not a digit.
            const std::size_t digits = item.value.size() - 1;
            EXPECT_EQ(item.value.front(), u'$');
            EXPECT_TRUE(std::all_of(item.value.begin() + 1, item.value.end(), IsUpperHex));
            // Catalogues 3 and 4 put two alpha digits before the colour, which makes eight. The
            // last item of catalogue 1, $1FFFFFFF, is the one long value among the six-digit ones.
            const bool longValue = number >= 3 || (number == 1 && i + 1 == catalogue.size());
            EXPECT_EQ(digits, longValue ? 8u : 6u);

            if (number == 2) {
                EXPECT_EQ(item.name.substr(0, 5), u"clWeb");
                EXPECT_TRUE(IsAsciiLetters(item.name));
            } else if (number == 3) {
                EXPECT_TRUE(IsAsciiLetters(item.name));
                EXPECT_TRUE(item.name[0] >= u'A' && item.name[0] <= u'Z');
            } else if (number == 4) {
                EXPECT_EQ(item.name.substr(0, 3), u"cla");
                EXPECT_TRUE(IsAsciiLetters(item.name));
            }
        }
    }
}

TEST(Catalogues, NormalColorsMatchTheIdentifierTable) {
    const auto items = Items(1);
    const auto table = ColorIdentTable();
    // Also guards the fixed indexes below: 20 is the last item, and the list of names has 21
    // entries.
    ASSERT_EQ(items.size(), 21u);
    // Items 1 to 20 are the table's ordinary colours in table order, written $BBGGRR.
    for (std::size_t i = 0; i < 20; ++i) {
        // The eight digits lose their first two: 00000080 becomes 000080, and with the "$" it is
        // Maroon's $000080.
        EXPECT_EQ(items[i].value, u"$" + FormatHex8(AsUnsigned(table[i].value)).substr(2)) << i + 1;
    }
    // Keeps all eight digits, because the leading 1F is part of this value.
    EXPECT_EQ(items[20].value, u"$" + FormatHex8(AsUnsigned(clNone)));
    const std::u16string names[] = {u"Black",       u"Maroon",      u"Green",
                                    u"Olive Green", u"Navy Blue",   u"Purple",
                                    u"Teal",        u"Gray",        u"Silver",
                                    u"Red",         u"Lime Green",  u"Yellow",
                                    u"Blue",        u"Fuchsia",     u"Aqua",
                                    u"White",       u"Mint Green",  u"Sky Blue",
                                    u"Cream",       u"Medium Gray", u"Represents no colors (black)"};
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].name, names[i]) << i + 1;
}

TEST(Catalogues, FmxColorsHoldTheCssKeywordsInOrderWithTheExtrasInPlace) {
    const auto items = Items(3);
    const std::pair<std::size_t, std::u16string_view> extras[] = {
        {83, u"$FFC0C0C0,LtGray"},     {84, u"$FFA0A0A0,MedGray"},       {85, u"$FF808080,DkGray"},
        {86, u"$FFC0DCC0,MoneyGreen"}, {87, u"$FFF0CAA6,LegacySkyBlue"}, {88, u"$FFF0FBFF,Cream"},
        {154, u"$00000000,Null"},      {155, u"$FF000000,Alpha"}};
    // The positions count from 1, hence the - 1.
    for (const auto& [position, text] : extras) EXPECT_EQ(Catalogue(3)[position - 1], text) << position;
    // Item 82, the keyword just before the block of extras that starts at 83.
    EXPECT_EQ(items[81].name, u"Lightyellow");

    const auto css = CssItems();
    ASSERT_EQ(css.size(), 147u);
    for (std::size_t i = 0; i < css.size(); ++i) {
        SCOPED_TRACE(testing::PrintToString(css[i].name));
        EXPECT_EQ(css[i].value.substr(0, 3), u"$FF");
        // Keyword spelling: only the first letter raised.
        EXPECT_EQ(css[i].name.substr(1), Lower(css[i].name.substr(1)));
        if (i > 0) {
            // Strictly less, so this catches a repeated keyword as well as one out of order.
            EXPECT_LT(Lower(css[i - 1].name), Lower(css[i].name));
        }
    }
}

TEST(Catalogues, AlphaColorRecIsTheCssPartOfAlphaColorWithCla) {
    const auto css = CssItems();
    const auto rec = Items(4);
    // The one item more is claNull at the end. The check also keeps rec[i] within range in the
    // loop.
    ASSERT_EQ(rec.size(), css.size() + 1);
    for (std::size_t i = 0; i < css.size(); ++i) {
        EXPECT_EQ(rec[i].value, css[i].value) << i + 1;
        EXPECT_EQ(rec[i].name, u"cla" + css[i].name) << i + 1;
    }
    EXPECT_EQ(rec.back().value, u"$00000000");
    EXPECT_EQ(rec.back().name, u"claNull");
}

TEST(Catalogues, WebColorsAreTheCssKeywordsByteReversed) {
    std::map<std::u16string, std::u16string> rgbByKeyword;
    // Dropping "$FF" leaves RRGGBB, filed under the lowered keyword because the two catalogues use
    // capitals differently.
    for (const Item& item : CssItems()) rgbByKeyword[Lower(item.name)] = item.value.substr(3);

    std::set<std::u16string> used;
    const auto web = Items(2);
    for (std::size_t i = 0; i < web.size(); ++i) {
        // Drops the five letters of "clWeb" to get at the keyword.
        const std::u16string keyword = Lower(web[i].name.substr(5));
        SCOPED_TRACE(testing::PrintToString(web[i].name));
        const auto found = rgbByKeyword.find(keyword);
        ASSERT_NE(found, rgbByKeyword.end()) << "no CSS keyword";
        const std::u16string& rgb = found->second;
        // Takes the byte pairs from last to first: aliceblue is F0F8FF, so the web value must be
        // $FFF8F0.
        EXPECT_EQ(web[i].value, u"$" + rgb.substr(4, 2) + rgb.substr(2, 2) + rgb.substr(0, 2));
        used.insert(keyword);
        if (i > 0) {
            // Case has to be ignored, as the names mix spellings such as Darkgreen and
            // DarkSlategray, and capitals sort before small letters.
            EXPECT_LT(Lower(web[i - 1].name), Lower(web[i].name)) << "not sorted ignoring case";
        }
    }
    std::set<std::u16string> left;
    for (const auto& [keyword, rgb] : rgbByKeyword) {
        if (!used.contains(keyword)) left.insert(keyword);
    }
    const std::set<std::u16string> expectedLeft = {u"aqua",     u"fuchsia",        u"lightgray",
                                                   u"darkgrey", u"darkslategrey",  u"dimgrey",
                                                   u"grey",     u"lightslategrey", u"slategrey"};
    // The 147 keywords less the 138 web colours leave nine. Seven are the second spelling of a
    // gray, and for light gray it is the "gray" form that is left over. Aqua and fuchsia have the
    // same values as cyan and magenta, which are used.
    EXPECT_EQ(left, expectedLeft);
}

TEST(Catalogues, WebColorNamesAreSpelledAsDelphiSpellsThem) {
    std::set<std::u16string> names;
    for (const Item& item : Items(2)) names.insert(item.name);
    const std::u16string expected[] = {u"clWebCornFlowerBlue", u"clWebDarkgreen", u"clWebDeepskyBlue",
                                       u"clWebLightgrey",      u"clWebMintcream", u"clWebDarkSlategray",
                                       u"clWebBurlywood",      u"clWebCornSilk"};
    for (const std::u16string& name : expected) {
        // Compared with exact case. The other checks on this catalogue lower the names first and
        // would not notice a changed capital.
        EXPECT_TRUE(names.contains(name)) << testing::PrintToString(name);
    }
}

// Standard CSS keyword colours written out apart from the catalogue data.
TEST(Catalogues, CssValuesSpotChecked) {
    const std::pair<std::u16string_view, std::u16string_view> known[] = {{u"aliceblue", u"F0F8FF"},
                                                                         {u"darkred", u"8B0000"},
                                                                         {u"cornflowerblue", u"6495ED"},
                                                                         {u"lightgoldenrodyellow", u"FAFAD2"},
                                                                         {u"mediumspringgreen", u"00FA9A"},
                                                                         {u"yellowgreen", u"9ACD32"},
                                                                         {u"papayawhip", u"FFEFD5"},
                                                                         {u"darkslategray", u"2F4F4F"},
                                                                         {u"tan", u"D2B48C"},
                                                                         {u"gray", u"808080"},
                                                                         {u"olive", u"808000"},
                                                                         {u"orange", u"FFA500"},
                                                                         {u"navajowhite", u"FFDEAD"},
                                                                         {u"peru", u"CD853F"},
                                                                         {u"greenyellow", u"ADFF2F"},
                                                                         {u"lightgray", u"D3D3D3"},
                                                                         {u"indigo", u"4B0082"},
                                                                         {u"mediumpurple", u"9370DB"},
                                                                         {u"crimson", u"DC143C"},
                                                                         {u"black", u"000000"},
                                                                         {u"white", u"FFFFFF"}};
    std::map<std::u16string, std::u16string> rgbByKeyword;
    for (const Item& item : CssItems()) rgbByKeyword[Lower(item.name)] = item.value.substr(3);
    for (const auto& [keyword, rgb] : known) {
        // A keyword that is missing gives an empty string here, which fails the comparison and so
        // is reported too.
        EXPECT_EQ(rgbByKeyword[Str(keyword)], rgb) << testing::PrintToString(Str(keyword));
    }
    // A later addition to the CSS keywords, which is not among the 147.
    EXPECT_FALSE(rgbByKeyword.contains(u"rebeccapurple"));
}

// A typo in a value shows as a repeat that should not be there or a missing one that should.
TEST(Catalogues, ValuesRepeatOnlyWhereExpected) {
    // Gathers the names under each value and returns the groups with more than one name. Sets are
    // used throughout, so the order of the items plays no part in the comparison.
    auto repeats = [](int number) {
        std::map<std::u16string, std::set<std::u16string>> byValue;
        for (const Item& item : Items(number)) byValue[item.value].insert(item.name);
        std::set<std::set<std::u16string>> groups;
        for (const auto& [value, names] : byValue) {
            if (names.size() > 1) groups.insert(names);
        }
        return groups;
    };
    using Groups = std::set<std::set<std::u16string>>;
    EXPECT_TRUE(repeats(1).empty());
    EXPECT_TRUE(repeats(2).empty());
    const Groups fmx = {{u"Aqua", u"Cyan"},           {u"Fuchsia", u"Magenta"},
                        {u"Darkgray", u"Darkgrey"},   {u"Darkslategray", u"Darkslategrey"},
                        {u"Dimgray", u"Dimgrey"},     {u"Gray", u"Grey", u"DkGray"},
                        {u"Lightgray", u"Lightgrey"}, {u"Lightslategray", u"Lightslategrey"},
                        {u"Slategray", u"Slategrey"}, {u"LtGray", u"Silver"},
                        {u"Alpha", u"Black"}};
    EXPECT_EQ(repeats(3), fmx);
    Groups rec;
    for (const auto& group : fmx) {
        // Without the extras these two groups shrink to Black and Silver alone, and a single name
        // is no repeat.
        if (group.contains(u"Alpha") || group.contains(u"LtGray")) continue;
        std::set<std::u16string> names;
        for (const auto& name : group) {
            // DkGray has no counterpart in catalogue 4, but Gray and Grey still share a value, so
            // the group stays with two names.
            if (name != u"DkGray") names.insert(u"cla" + name);
        }
        rec.insert(names);
    }
    EXPECT_EQ(repeats(4), rec);
}

struct SplitCase {
    std::u16string text;
    std::u16string value;
    std::u16string name;
};

class SplitLookupItemTest : public testing::TestWithParam<SplitCase> {};

// The cases fix these rules: the value ends at the first comma and the name at the second, and
// anything after that is dropped. Without a comma the whole text is the value. Nothing is trimmed,
// yet a text of blanks alone gives two empty parts, while " , " keeps its spaces. Surrogate halves
// on either side of a comma are cut apart like other characters.
TEST_P(SplitLookupItemTest, ValueAndName) {
    const LookupItem item = SplitLookupItem(GetParam().text);
    EXPECT_EQ(item.value, GetParam().value);
    EXPECT_EQ(item.name, GetParam().name);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, SplitLookupItemTest, testing::Values(
    SplitCase{u"$000080,Maroon", u"$000080", u"Maroon"},
    SplitCase{u"$1FFFFFFF,Represents no colors (black)", u"$1FFFFFFF", u"Represents no colors (black)"},
    SplitCase{u"$FFF0F8FF,claAliceblue", u"$FFF0F8FF", u"claAliceblue"},
    SplitCase{u"  $000000,Black ", u"  $000000", u"Black "},
    SplitCase{u",Black", u"", u"Black"},
    SplitCase{u"$000000,", u"$000000", u""},
    SplitCase{u"$000000,Black,White,Red", u"$000000", u"Black"},
    SplitCase{u"$000000,,Black", u"$000000", u""},
    SplitCase{u"", u"", u""},
    SplitCase{u"    ", u"", u""},
    SplitCase{u" \t\r\n", u"", u""},
    SplitCase{u" , ", u" ", u" "},
    SplitCase{u"aliceb", u"aliceb", u""},
    SplitCase{u"\xD800,\xDC00", u"\xD800", u"\xDC00"}));
// clang-format on

TEST(SplitLookupItem, OddTexts) {
    // Built by count, since a plain literal would end at its first NUL. Such a text gives an empty
    // value, as blanks do.
    const std::u16string nuls(3, u'\0');
    EXPECT_TRUE(SplitLookupItem(nuls).value.empty());

    std::u16string longText(10000, u'x');
    longText[5000] = u',';
    const LookupItem item = SplitLookupItem(longText);
    // The comma at index 5000 has 5000 characters before it and 10000 - 5001 = 4999 after it.
    EXPECT_EQ(item.value.size(), 5000u);
    EXPECT_EQ(item.name.size(), 4999u);
    // The value points into the text it was given and is no copy, so that text has to outlive the
    // item.
    EXPECT_EQ(item.value.data(), longText.data());
}

} // namespace
} // namespace tintlore
