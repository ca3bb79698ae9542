#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/notation.h"
#include "core/text.h"
#include "window/box_text.h"

namespace tintlore {
namespace {

TEST(ErrorBoxText, AppendsAFullStopAfterCharactersAboveIt) {
    struct Case {
        std::u16string_view message;
        std::u16string_view shown;
    };
    const Case cases[] = {
        {u"'abc' is not a valid integer value", u"'abc' is not a valid integer value."},
        {u"Range 9", u"Range 9."},
        {u"Why?", u"Why?."},
        {u"Done.", u"Done."},
        {u"Stop!", u"Stop!"},
        {u"(see above)", u"(see above)"},
        {u"trailing ", u"trailing "},
        {u"a/", u"a/."},
        {u"", u""},
        {u"\u00E9", u"\u00E9."},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorBoxText(c.message), c.shown);
}

// The one guard of both windows and the companion: what escapes a handler becomes the box's text.
TEST(EscapedErrorText, CatchesConversionAndOtherErrorsAsTheBoxShowsThem) {
    struct Case {
        const char* name;
        std::function<void()> handler;
        std::optional<std::u16string> text; // nullopt: nothing escaped
    };
    const Case cases[] = {
        {"conversion", [] { throw EConvertError(u"'12x' is not a valid integer value"); },
         u"'12x' is not a valid integer value."},
        {"utf16 kept", [] { throw EConvertError(u"'\u00E9\U0001F600' is not a valid integer value"); },
         u"'\u00E9\U0001F600' is not a valid integer value."},
        {"other error, utf8 read", [] { throw std::runtime_error("Zwischenablage gesperrt \xC3\xA4"); },
         u"Zwischenablage gesperrt \u00E4."},
        {"ends in a stop", [] { throw std::runtime_error("Clipboard busy!"); }, u"Clipboard busy!"},
        {"nothing escapes", [] {}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapedErrorText(c.handler), c.text) << c.name;
}

struct LimitCase {
    const char* name;
    std::u16string text;
    std::size_t maxChars;
    int maxLines;
    std::u16string shown;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class ShownBoxTextLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ShownBoxTextLimits, CutsOnlyOverTheLimitsAndThenInTheMiddle) {
    EXPECT_EQ(ShownBoxText(GetParam().text, GetParam().maxChars, GetParam().maxLines), GetParam().shown);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ShownBoxTextLimits,
    ::testing::Values(
        LimitCase{"Short", u"short", 2000, 30, u"short"},
        LimitCase{"Empty", u"", 0, 1, u""},
        LimitCase{"WithinBoth", u"ab\ncd", 5, 2, u"ab\ncd"},
        LimitCase{"AtTheLimit", std::u16string(2000, u'x'), 2000, 30, std::u16string(2000, u'x')},
        // Without quotation marks a one-line text keeps its start and its end.
        LimitCase{"TooLong", u"abcdef", 4, 9, u"ab\u2026f"},
        LimitCase{"LongUnquoted", std::u16string(100000, u'x'), 2000, 30,
                  std::u16string(1000, u'x') + u"\u2026" + std::u16string(999, u'x')},
        LimitCase{"TooManyLines", u"a\r\nb\r\nc", 99, 2, u"a\r\nb\u2026c"},
        LimitCase{"LinesWithin", u"a\nb\nc", 100, 3, u"a\nb\nc"},
        // The quoted text gives up its middle; the words around it stay whole.
        LimitCase{"Quoted", u"'abcdefghij' is bad.", 16, 30, u"'abc\u2026ij' is bad."},
        LimitCase{"QuotedLines", u"x:\n'1\n2\n3\n4\n5'\nend", 99, 5, u"x:\n'1\n2\u20264\n5'\nend"},
        // Each long line of an unquoted text keeps its start and its end: "not found" shows.
        LimitCase{"EachLine", u"/long/path/file.txt was not found !\r\n/long/path/file.txt", 52, 30,
                  u"/long/path/file\u2026was not found !\r\n/long/path/file.txt"},
        // Words outside the quotation marks too long for the limit: the whole text loses its middle.
        LimitCase{"FixedPartTooLong", u"'a' and a long tail", 8, 30, u"'a' \u2026ail"},
        // A surrogate pair is never split, at either end of the cut.
        LimitCase{"SurrogatePairs", u"\U0001F600\U0001F600\U0001F600", 4, 30, u"\U0001F600\u2026"},
        // A NUL would end the system box's text early.
        LimitCase{"Nul", std::u16string(u"'a\0b'", 5), 99, 30, u"'a\u2400b'"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

std::u16string Repeated(std::u16string_view unit, std::size_t length) {
    std::u16string text;
    text.reserve(length + unit.size());
    while (text.size() < length) text += unit;
    text.resize(length);
    return text;
}

std::size_t LineCount(std::u16string_view text) {
    std::size_t lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\n' || c == u'\v' || c == u'\f' ||
            (c == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')))
            ++lines;
    }
    return lines;
}

bool PairsWhole(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool high = text[i] >= 0xD800 && text[i] <= 0xDBFF;
        const bool low = text[i] >= 0xDC00 && text[i] <= 0xDFFF;
        if (high && (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)) return false;
        if (low && (i == 0 || text[i - 1] < 0xD800 || text[i - 1] > 0xDBFF)) return false;
    }
    return true;
}

// A message kind: the words before the user's text and the reason after it.
struct MessageKind {
    const char* name;
    std::u16string before;
    std::u16string reason;
};

const std::u16string HexError = u"An error occured at HexToDelphi.\r\nThe error was ...\r\n\r\n";

const MessageKind Kinds[] = {
    {"ErrorBox", u"'", u"' is not a valid integer value."},
    {"GoError", HexError + u"'", u"' is not a valid integer value"},
};

struct PastedText {
    const char* name;
    std::u16string text;
};

const PastedText Pasted[] = {
    {"Hex", u"$" + Repeated(u"F", 99999)},
    {"Digits", Repeated(u"1234567890", 100000)},
    {"Markup", Repeated(u"<a href=\"file:///c:/x\">x</a><b>&amp;</b><br>", 100000)},
    {"CrLf", Repeated(u"\r\n", 100000)},
    {"LoneCr", Repeated(u"\r", 100000)},
    {"Lf", Repeated(u"7\n", 100000)},
    {"Tabs", Repeated(u"\t", 100000)},
    {"Nul", Repeated(std::u16string(1, u'\0'), 100000)},
    {"Controls", Repeated(u"a\x01\x07\tb\r\nc\x1b[2J\u202e\v\f", 100000)},
    {"Apostrophes", Repeated(u"'", 100000)},
    {"Quotes", Repeated(u"\"x'", 100000)},
    {"Emoji", Repeated(u"\U0001F600", 100000)},
};

class ShownBoxTextKinds : public ::testing::TestWithParam<std::tuple<MessageKind, PastedText>> {};

TEST_P(ShownBoxTextKinds, AShortenedTextKeepsItsWordsAndReasonWhole) {
    const auto& [kind, pasted] = GetParam();
    std::u16string message = kind.before + pasted.text + kind.reason;
    if (kind.name == std::string("ErrorBox")) {
        // As the error box builds it from the error's message.
        ASSERT_EQ(ErrorBoxText(InvalidIntegerMessage(pasted.text)), message);
    }
    const std::u16string shown = ShownBoxText(message);
    EXPECT_LE(shown.size(), MaxShownChars);
    EXPECT_LE(LineCount(shown), static_cast<std::size_t>(MaxShownLines));
    EXPECT_TRUE(shown.starts_with(kind.before));
    EXPECT_TRUE(shown.ends_with(kind.reason))
        << ToUtf8(shown.substr(shown.size() - std::min<std::size_t>(60, shown.size())));
    EXPECT_NE(shown.find(ShortenedMark), std::u16string::npos);
    EXPECT_EQ(shown.find(u'\0'), std::u16string::npos);
    EXPECT_TRUE(PairsWhole(shown));
    // Shorter still, as a box does where its work area is small: the reason stays.
    const std::u16string least = ShownBoxText(message, MinShownChars);
    EXPECT_TRUE(least.ends_with(kind.reason) || kind.before.size() + kind.reason.size() >= MinShownChars);
}

INSTANTIATE_TEST_SUITE_P(Inputs, ShownBoxTextKinds,
                         ::testing::Combine(::testing::ValuesIn(Kinds), ::testing::ValuesIn(Pasted)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

TEST(ShownBoxText, TheLicenceWarningKeepsWhatWasNotFoundOnEachLine) {
    const std::u16string path =
        u"C:\\" + Repeated(u"deep\\", 100000) + u"Tintlore End User License Agreement.txt";
    const std::u16string shown =
        ShownBoxText(path + u"End User License Agreement was not found !\r\n" + path);
    EXPECT_LE(shown.size(), MaxShownChars);
    const std::size_t lineEnd = shown.find(u"\r\n");
    ASSERT_NE(lineEnd, std::u16string::npos);
    EXPECT_TRUE(shown.substr(0, lineEnd).ends_with(u"End User License Agreement was not found !"));
    EXPECT_TRUE(shown.starts_with(u"C:\\deep\\"));
    EXPECT_TRUE(shown.ends_with(u"\\Tintlore End User License Agreement.txt"));
}

// Six pixels a character, as a plain fixed-pitch font would measure.
int SixEach(std::u16string_view text) { return static_cast<int>(text.size()) * 6; }

TEST(BreakLongWords, BreaksOnlyWordsTooWideForALine) {
    const int width = 60; // ten characters
    // Words that fit are left for the box to wrap, line breaks and all.
    EXPECT_EQ(BreakLongWords(u"one two three four five\r\nsix", SixEach, width),
              u"one two three four five\r\nsix");
    EXPECT_EQ(BreakLongWords(u"'" + Repeated(u"F", 25) + u"' is bad", SixEach, width),
              u"'FFFFFFFFF\nFFFFFFFFFF\nFFFFFF' is bad");
    EXPECT_EQ(BreakLongWords(u"a\t" + Repeated(u"7", 12) + u"\n", SixEach, width), u"a\t7777777777\n77\n");
    EXPECT_EQ(BreakLongWords(u"", SixEach, width), u"");
    // A character wider than a line still goes on a line of its own.
    EXPECT_EQ(BreakLongWords(u"abc", SixEach, 3), u"a\nb\nc");
    // A surrogate pair stays on one line.
    EXPECT_EQ(BreakLongWords(u"a\U0001F600b", SixEach, 12), u"a\n\U0001F600\nb");
}

TEST(BoxTextWidth, HalfTheWorkAreaAtMost350LessTheRoomBesideTheText) {
    EXPECT_EQ(BoxTextWidth(1280), 250);
    EXPECT_EQ(BoxTextWidth(500), 150);
    EXPECT_EQ(BoxTextWidth(100), 100);
    EXPECT_EQ(BoxTextWidth(2560, 144), 375);
}

TEST(FittedBoxText, HalvesTheQuotedTextUntilTheBoxFitsAndKeepsTheReason) {
    const std::u16string message = ErrorBoxText(InvalidIntegerMessage(u"$" + Repeated(u"F", 99999)));
    const auto layOut = [](std::u16string_view text) { return BreakLongWords(text, SixEach, 240); };
    int tries = 0;
    // A work area with room for eight lines of forty characters.
    const std::u16string shown = FittedBoxText(message, layOut, [&](std::u16string_view laidOut) {
        ++tries;
        return std::count(laidOut.begin(), laidOut.end(), u'\n') < 8;
    });
    EXPECT_LE(std::count(shown.begin(), shown.end(), u'\n'), 7);
    EXPECT_TRUE(shown.starts_with(u"'$FFF"));
    std::u16string joined = shown;
    std::replace(joined.begin(), joined.end(), u'\n', u' ');
    EXPECT_TRUE(joined.ends_with(u"' is not a valid integer value."));
    EXPECT_GT(tries, 1);

    // Where nothing fits, it stops at the shortest text.
    const std::u16string least = FittedBoxText(message, layOut, [](std::u16string_view) { return false; });
    EXPECT_EQ(least, layOut(ShownBoxText(message, MinShownChars)));
}

TEST(CutMiddle, KeepsTheHeadAndTheTail) {
    EXPECT_EQ(CutMiddle(10, 4).headEnd, 2u);
    EXPECT_EQ(CutMiddle(10, 4).tailStart, 8u);
    EXPECT_EQ(CutMiddle(10, 5).headEnd, 3u);
    EXPECT_EQ(CutMiddle(3, 5).headEnd, 3u);
    EXPECT_EQ(CutMiddle(3, 5).tailStart, 3u);
}

} // namespace
} // namespace tintlore
