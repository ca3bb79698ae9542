/*
 * Checks how markup becomes text, anchor and line-break runs, how it flattens to plain text, and
 * how escaping protects a text from being read as markup. A table pins the exact runs for small
 * inputs, and randomized tests then feed longer mixtures of fragments either escaped, where the
 * text must come back, or raw, where only general rules on the runs are checked. Malformed markup
 * is expected to stay visible as text, not to be reported as an error.
 */
#include "markup/markup.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tintlore {
namespace {

using Kind = MarkupRun::Kind;

// T, A and BR build the expected runs. A text run has an empty href, and a break has neither text
// nor href.
MarkupRun T(std::u16string text) { return {Kind::Text, std::move(text), {}}; }
MarkupRun A(std::u16string text, std::u16string href) {
    return {Kind::Anchor, std::move(text), std::move(href)};
}
MarkupRun BR() { return {Kind::LineBreak, {}, {}}; }

struct ParseCase {
    // Also becomes the test's name suffix through the lambda that ends the suite below, so it must
    // be unique and hold only letters, digits or underscores.
    const char* name;
    std::u16string markup;
    std::vector<MarkupRun> runs;
};

// Found by googletest through argument-dependent lookup; a failure then shows the case's name
// instead of a dump of its bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseMarkupTest : public ::testing::TestWithParam<ParseCase> {};

// Text on both sides of something dropped must merge into one run: "x\ny\n" gives just "xy", and
// an empty anchor between a and b gives "ab". A break inside an anchor splits it into two anchor
// runs with the same href. Numeric entities for NUL, for a surrogate (55296 is 0xD800) or beyond
// Unicode's range stay as written.
TEST_P(ParseMarkupTest, GivesTheRuns) { EXPECT_EQ(ParseMarkup(GetParam().markup), GetParam().runs); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseMarkupTest,
    ::testing::Values(
        ParseCase{"CrLfIsOneBreak", u"a\r\nb", {T(u"a"), BR(), T(u"b")}},
        ParseCase{"TwoCrLfLeaveOneEmptyLine", u"a\r\n\r\nb", {T(u"a"), BR(), BR(), T(u"b")}},
        ParseCase{"LoneLfIsIgnored", u"x\ny\n", {T(u"xy")}},
        ParseCase{"StrongTagsVanishWithoutSplittingText",
                  u"find the <strong> Just Color Picker</strong> download", {T(u"find the  Just Color Picker download")}},
        ParseCase{"PickerAnchor",
                  u"at \r\n<a href=\"annystudio.com/software/colorpicker/\">annystudio.com/software/colorpicker</a>",
                  {T(u"at "), BR(), A(u"annystudio.com/software/colorpicker", u"annystudio.com/software/colorpicker/")}},
        ParseCase{"TagsInAnyCaseWithBlanks", u"<STRONG>s</Strong><A  HREF = \"u\" >t</A>", {T(u"s"), A(u"t", u"u")}},
        ParseCase{"BreakInsideAnchorKeepsTheHref", u"<a href=\"u\">a\r\nb</a>c", {A(u"a", u"u"), BR(), A(u"b", u"u"), T(u"c")}},
        ParseCase{"EntitiesDecode", u"&amp;&lt;&gt;&quot;&#65;&#128512;", {T(u"&<>\"A\U0001F600")}},
        ParseCase{"EntityInHrefDecodes", u"<a href=\"a&amp;b\">x</a>", {A(u"x", u"a&b")}},
        ParseCase{"UnknownOrBrokenEntitiesStayText", u"&nbsp; &#; &#55296; &#0; &#99999999; &amp &AMP;",
                  {T(u"&nbsp; &#; &#55296; &#0; &#99999999; &amp &AMP;")}},
        ParseCase{"EscapedFolderShowsAsItself", u"(/tmp/&lt;a href=&quot;x&quot;&gt;&amp;/)",
                  {T(u"(/tmp/<a href=\"x\">&/)")}},
        ParseCase{"StrayLessThanIsText", u"a < b <b>x</b> <ax href=\"y\">z</ax> <a>q</a>",
                  {T(u"a < b <b>x</b> <ax href=\"y\">z</ax> <a>q</a>")}},
        ParseCase{"AnchorWithoutCloseIsText", u"<a href=\"x\">text", {T(u"<a href=\"x\">text")}},
        ParseCase{"UnterminatedHrefIsText", u"<a href=\"x>t</a>", {T(u"<a href=\"x>t</a>")}},
        ParseCase{"UnquotedHrefIsText", u"<a href=x>t</a>", {T(u"<a href=x>t</a>")}},
        ParseCase{"StrayCloseIsText", u"a</a>b", {T(u"a</a>b")}},
        ParseCase{"UnterminatedTagAtEnd", u"a<stro", {T(u"a<stro")}},
        ParseCase{"NestedOpenInsideAnchorIsText", u"<a href=\"1\">x<a href=\"2\">y</a>z",
                  {A(u"x<a href=\"2\">y", u"1"), T(u"z")}},
        ParseCase{"EmptyAnchorShowsNothing", u"a<a href=\"u\"></a>b", {T(u"ab")}},
        ParseCase{"EmptyText", u"", {}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(MarkupToPlainTextTest, DropsMarkupAndWritesBreaksAsLf) {
    // Only the anchor's label reaches the plain text, not its href. Two blanks remain before
    // "Just" because the strong tag between them vanishes without taking either along.
    EXPECT_EQ(
        MarkupToPlainText(
            u"jcpicker.exe was not found in current folder.\r\n(/opt/tintlore/)\r\n\r\n"
            u"You can find the <strong> Just Color Picker</strong> download at \r\n"
            u"<a href=\"annystudio.com/software/colorpicker/\">annystudio.com/software/colorpicker</a>"),
        u"jcpicker.exe was not found in current folder.\n(/opt/tintlore/)\n\n"
        u"You can find the  Just Color Picker download at \nannystudio.com/software/colorpicker");
}

// What the window does to a folder name before it goes into a message.
std::u16string Escape(std::u16string_view text) {
    std::u16string out;
    // A single pass over the source, so the & of an entity just written is not escaped again. CR
    // and LF go through unchanged and still act as breaks when parsed.
    for (char16_t c : text) {
        switch (c) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'"': out += u"&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Strings of one NUL or one lone surrogate are built by count, since a NUL literal would give an
// empty piece.
std::u16string RandomText(std::mt19937& rng, std::size_t length) {
    // Pieces that stress the parser: tag fragments, entity fragments, breaks, NULs, lone surrogates.
    // clang-format off
    static const std::vector<std::u16string> pieces = {
        u"<", u">", u"&", u";", u"#", u"\"", u"\r", u"\n", u"a", u" ", u"<a href=\"", u"</a>", u"<strong>",
        u"</strong>", u"&amp;", u"&#", u"12", u"&quot;", std::u16string(1, u'\0'), std::u16string(1, u'\xD800'),
        std::u16string(1, u'\xDC00'), u"\U0001F600", u"href", u"="};
    // clang-format on
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::u16string text;
    while (text.size() < length) text += pieces[pick(rng)];
    // Cuts to the exact length, so the last piece may end half-way, as "&am" or the first half of
    // a surrogate pair.
    text.resize(length);
    return text;
}

TEST(MarkupRobustnessTest, EscapedTextOfAnyKindComesBackAsItself) {
    // A fixed seed repeats the same texts from run to run, so a failing round can be reproduced.
    std::mt19937 rng(20220002);
    for (int round = 0; round < 200; ++round) {
        // 190 short rounds for variety, then ten of 10000 units for length.
        const std::u16string text = RandomText(rng, round < 190 ? 64 : 10000);
        std::u16string expected;
        for (char16_t c : text) {
            // Models the break rule: CR gives the LF and a source LF gives nothing. "a\r\nb" and
            // "a\rb" both become "a\nb", while "a\nb" becomes "ab".
            if (c == u'\r')
                expected += u'\n';
            else if (c != u'\n')
                expected += c;
        }
        ASSERT_EQ(MarkupToPlainText(Escape(text)), expected) << "round " << round;
    }
}

TEST(MarkupRobustnessTest, RawRandomMarkupGivesWellFormedRuns) {
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        const std::u16string text = RandomText(rng, round < 190 ? 64 : 10000);
        // Sums the units of text and anchor runs; breaks add nothing, as their text must be empty.
        std::size_t shown = 0;
        for (const MarkupRun& run : ParseMarkup(text)) {
            if (run.kind == Kind::LineBreak) {
                EXPECT_TRUE(run.text.empty());
            } else {
                EXPECT_FALSE(run.text.empty()) << "round " << round;
            }
            shown += run.text.size();
        }
        // Decoding and dropping tags only ever shortens the text.
        EXPECT_LE(shown, text.size());
    }
}

TEST(MarkupRobustnessTest, ManyUnclosedAnchorsStayText) {
    // Adds 13 units a turn, so the loop ends with 770 opening tags and 10010 units. None has a
    // closing tag, so the whole text must come back unchanged.
    std::u16string text;
    while (text.size() < 10000) text += u"<a href=\"x\">y";
    EXPECT_EQ(MarkupToPlainText(text), text);
}

// A text we did not write, escaped, shows exactly as itself: no tag, anchor or entity survives.
TEST(EscapeMarkupTest, ShowsTheTextAsItself) {
    EXPECT_EQ(EscapeMarkup(u"a&b<i>\"x\""), u"a&amp;b&lt;i&gt;&quot;x&quot;");
    for (const std::u16string text :
         {u"", u"plain", u"<a href=\"x\">y</a>", u"&amp; &#65; &", u"<strong>x</strong>"}) {
        const std::vector<MarkupRun> runs = ParseMarkup(EscapeMarkup(text));
        // An empty text must give no run at all, not one empty run. The other texts hold no line
        // break, so one text run is the full answer.
        EXPECT_EQ(runs, text.empty() ? std::vector<MarkupRun>{} : std::vector<MarkupRun>{T(text)});
    }
}

} // namespace
} // namespace tintlore
