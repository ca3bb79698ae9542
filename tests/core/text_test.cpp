/*
 * Checks blank detection, splitting with a limit, and conversion between UTF-16 and UTF-8 against
 * literal results. Splitting runs mostly through a table of cases; separate tests cover where the
 * returned views point, a zero limit and a long text. The conversion tests go both ways, and
 * malformed input is expected to give replacement characters rather than a failure.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tintlore {
namespace {

using Parts = std::vector<std::u16string>;

// Copies the views into strings so that both sides of a comparison have the same type and compare
// by content. The text the views point into must still be alive here.
Parts Owned(const std::vector<std::u16string_view>& views) { return Parts(views.begin(), views.end()); }

TEST(IsBlank, CodesUpTo32AreBlankAnythingAboveIsNot) {
    EXPECT_TRUE(IsBlank(u""));
    EXPECT_TRUE(IsBlank(u"   "));
    // The length 6 carries the string past its embedded NUL to \x1F; without it construction would
    // stop after three units.
    EXPECT_TRUE(IsBlank(std::u16string(u"\t\r\n\0 \x1F", 6)));
    EXPECT_FALSE(IsBlank(u"  x "));
    EXPECT_FALSE(IsBlank(u"\x21"));
    EXPECT_FALSE(IsBlank(u"\x00A0")); // no-break space is not one of the blank codes
}

struct SplitCase {
    std::u16string text;
    char16_t separator;
    // The most parts to return. What lies beyond is dropped, not joined to the last part: "a b c d
    // e" with limit 4 loses the e.
    std::size_t limit;
    Parts expected;
};

class SplitAtMostTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitAtMostTest, GivesPartsInOrder) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(Owned(SplitAtMost(c.text, c.separator, c.limit)), c.expected);
}

// n separators give n + 1 parts, empty ones included, so ",," gives three. An empty text is the
// exception and gives none.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitAtMostTest,
    testing::Values(SplitCase{u"", u' ', 4, {}}, SplitCase{u" ", u' ', 4, {u"", u""}},
                    SplitCase{u"   ", u',', 4, {u"   "}}, SplitCase{u"one two", u' ', 4, {u"one", u"two"}},
                    SplitCase{u"one  two", u' ', 4, {u"one", u"", u"two"}},
                    SplitCase{u"a b c d e", u' ', 4, {u"a", u"b", u"c", u"d"}},
                    SplitCase{u"a b c d e f", u' ', 1, {u"a"}}, SplitCase{u"word", u' ', 4, {u"word"}},
                    SplitCase{u",x", u',', 2, {u"", u"x"}}, SplitCase{u"x,", u',', 2, {u"x", u""}},
                    SplitCase{u"x,", u',', 1, {u"x"}}, SplitCase{u"a,b,c", u',', 2, {u"a", u"b"}},
                    SplitCase{u",,", u',', 5, {u"", u"", u""}},
                    SplitCase{u"Aqua 12 ($00FFFF00)", u' ', 4, {u"Aqua", u"12", u"($00FFFF00)"}}));

TEST(SplitAtMost, PartsViewIntoTheText) {
    const std::u16string text = u"ab,cd";
    const auto parts = SplitAtMost(text, u',', 2);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].data(), text.data());
    EXPECT_EQ(parts[1].data(), text.data() + 3);
}

TEST(SplitAtMost, ZeroLimitGivesNoParts) { EXPECT_TRUE(SplitAtMost(u"a,b", u',', 0).empty()); }

TEST(SplitAtMost, LongTextOfSeparators) {
    const std::u16string text(10000, u',');
    EXPECT_EQ(SplitAtMost(text, u',', 3).size(), 3u);
    // 10000 separators bound 10001 empty parts, so this limit is not reached.
    EXPECT_EQ(SplitAtMost(text, u',', 20000).size(), 10001u);
}

TEST(Utf8, RoundTripsEveryPlane) {
    // Covers UTF-8 lengths of one to four bytes; the four-byte character is a surrogate pair in
    // UTF-16.
    const std::u16string text = u"a\u00E9\u20AC\U0001F600z";
    const std::string utf8 = ToUtf8(text);
    EXPECT_EQ(utf8, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
    EXPECT_EQ(FromUtf8(utf8), text);
}

TEST(Utf8, KeepsNul) {
    const std::u16string text(u"a\0b", 3);
    EXPECT_EQ(ToUtf8(text), std::string("a\0b", 3));
    EXPECT_EQ(FromUtf8(std::string("a\0b", 3)), text);
}

TEST(Utf8, UnpairedSurrogatesBecomeReplacement) {
    struct Case {
        std::u16string text;
        std::string utf8;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    // clang-format off
    const Case cases[] = {
        {u"\xD800", fffd},
        {u"\xDC00", fffd},
        {u"a\xD800" u"b", "a" + fffd + "b"},
        {u"\xDC00\xD800", fffd + fffd},           // reversed pair is two strays
        {u"\xD83D\xD83D\xDE00", fffd + "\xF0\x9F\x98\x80"}, // stray high before a good pair
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(ToUtf8(c.text), c.utf8);
    }
}

// A valid sequence cut short gives one replacement for its whole prefix, as E2 82 does. Bytes that
// cannot form the start of a valid sequence give one each, so ED A0 80 gives three.
TEST(Utf8, InvalidBytesBecomeReplacement) {
    struct Case {
        std::string utf8;
        std::u16string text;
    };
    // clang-format off
    const Case cases[] = {
        {"\x80", u"\xFFFD"},
        {"\xFF" "a", u"\xFFFD" u"a"},
        {"\xC0\xAF", u"\xFFFD\xFFFD"},          // overlong slash
        {"\xE2\x82", u"\xFFFD"},                // cut short at the end
        {"\xE2\x82" "a", u"\xFFFD" u"a"},       // cut short inside
        {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"}, // encoded surrogate
        {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"}, // beyond U+10FFFF
        {"\xF0\x9F\x98", u"\xFFFD"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(FromUtf8(c.utf8), c.text) << testing::PrintToString(c.utf8);
    }
}

} // namespace
} // namespace tintlore
