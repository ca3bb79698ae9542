/*
 * Checks the conversions between colour notations: hex text to TColor, text to a 64-bit integer,
 * the swap of byte order within a text, and numbers back to hex or decimal. HexToDelphi tells of
 * failure through a ConversionReports object, so a recording one stands in for the user interface,
 * whereas TextToInt64 throws EConvertError. Most cases are rows of a table that a parameterised
 * test runs one at a time. Single tests cover stray surrogates, NULs and texts of 10000
 * characters.
 */
#include "core/notation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace tintlore {
namespace {

// Writes down every report in order, so a test sees what the user would have seen and heard.
class RecordingReports : public ConversionReports {
public:
    // Beeps and dialogs go into the same list, so one comparison checks their number, kind and
    // order.
    void Beep() override { events.push_back(u"beep"); }
    void ShowMessageDialog(std::u16string_view title, std::u16string_view text) override {
        events.push_back(u"dialog:" + std::u16string(title) + u"|" + std::u16string(text));
    }
    std::vector<std::u16string> events;
};

std::u16string Dialog(std::u16string_view title, std::u16string_view text) {
    // Must build the same string as ShowMessageDialog above, or no expected dialog would match a
    // recorded one.
    return u"dialog:" + std::u16string(title) + u"|" + std::u16string(text);
}

std::u16string PieceError(std::u16string_view dollarPiece) {
    // The text is compared character for character, line breaks and spelling included. The quoted
    // piece is two characters of the input with a dollar sign put in front, so G0 appears as $G0.
    return Dialog(u"Error!", u"An error occured at HexToDelphi.\r\nThe error was ...\r\n\r\n'" +
                                 std::u16string(dollarPiece) + u"' is not a valid integer value");
}

// Expected without alpha when the text has fewer than 7 characters; with alpha, a text of fewer
// than 9 gets only a beep.
const std::u16string InvalidHexProblem = Dialog(u"Problem!", u"Invalid color hex!");

// The value counts on failure too and is 0 there; an empty event list means that nothing may be
// reported.
struct HexCase {
    std::u16string text;
    bool useAlpha;
    std::uint32_t value;
    bool succeeded;
    std::vector<std::u16string> events;
};

class HexToDelphiTest : public testing::TestWithParam<HexCase> {};

TEST_P(HexToDelphiTest, ConvertsOrReportsOnce) {
    const HexCase& c = GetParam();
    RecordingReports reports;
    // With alpha, characters 4 to 9 are read, without it 2 to 7. So $FFF0F8FF gives red F0, green
    // F8, blue FF, or 0x00FFF8F0 (16775408), in the first case, and red FF, green F0, blue F8, or
    // 0x00F8F0FF, in the second.
    const HexConversion result = HexToDelphi(c.text, c.useAlpha, reports);
    EXPECT_EQ(AsUnsigned(result.value), c.value);
    EXPECT_EQ(result.succeeded, c.succeeded);
    EXPECT_EQ(reports.events, c.events);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Alpha, HexToDelphiTest, testing::Values(
    HexCase{u"$FFF0F8FF", true, 16775408, true, {}},
    HexCase{u"$00FF0000", true, 255, true, {}},
    HexCase{u"$0000FF00", true, 65280, true, {}},
    HexCase{u"$000000FF", true, 0x00FF0000, true, {}},
    HexCase{u"$GGabcdef", true, 0x00EFCDAB, true, {}},    // alpha digits are never looked at
    HexCase{u"$FF123456tail", true, 0x00563412, true, {}}, // nor anything behind them
    HexCase{u"$FF0000", true, 0, false, {u"beep"}},
    HexCase{u"$FF00000", true, 0, false, {u"beep"}},
    HexCase{u"", true, 0, false, {u"beep"}},
    HexCase{u"$FFGG0000", true, 0, false, {PieceError(u"$GG")}},
    HexCase{u"$FF00GG00", true, 0, false, {PieceError(u"$GG")}},
    HexCase{u"$FF0000G0", true, 0, false, {PieceError(u"$G0")}}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(NoAlpha, HexToDelphiTest, testing::Values(
    HexCase{u"$FF0000", false, 255, true, {}},
    HexCase{u"$ff0000", false, 255, true, {}},
    HexCase{u"$aBcDeF", false, 0x00EFCDAB, true, {}},
    HexCase{u"#FF0000", false, 255, true, {}},
    HexCase{u"$FF0000AA", false, 255, true, {}},
    HexCase{u"$FFF0F8FF", false, 0x00F8F0FF, true, {}},
    HexCase{u"$000000", false, 0, true, {}},
    HexCase{u"$FF00", false, 0, false, {InvalidHexProblem}},
    HexCase{u"$FF000", false, 0, false, {InvalidHexProblem}},
    HexCase{u"", false, 0, false, {InvalidHexProblem}},
    HexCase{u" $FF0000", false, 0, false, {PieceError(u"$$F")}},
    HexCase{u"$GG0000", false, 0, false, {PieceError(u"$GG")}},
    HexCase{u"$FF00G0", false, 0, false, {PieceError(u"$G0")}}, // red and green fine, blue bad
    HexCase{u"$FF0 00", false, 0, false, {PieceError(u"$0 ")}},
    HexCase{u"$ F0000", false, 0, false, {PieceError(u"$ F")}},  // TextToInt64 would skip that blank
    HexCase{u"$$F0000", false, 0, false, {PieceError(u"$$F")}},
    HexCase{u"$+F0000", false, 0, false, {PieceError(u"$+F")}},
    HexCase{u"$x10000", false, 0, false, {PieceError(u"$x1")}}));
// clang-format on

TEST(HexToDelphi, BadPieceWithNulAndSurrogateIsQuotedAsItCame) {
    RecordingReports reports;
    // clang-format off
    const std::u16string text(u"$\0\xD800" u"0000", 7);
    // clang-format on
    EXPECT_FALSE(HexToDelphi(text, false, reports).succeeded);
    // Stops the test unless there is exactly one event, since the next line reads events[0].
    ASSERT_EQ(reports.events.size(), 1u);
    // The length 3 counts the dollar sign, the NUL and the lone surrogate; without it the string
    // would end at the NUL.
    EXPECT_EQ(reports.events[0], PieceError(std::u16string(u"$\0\xD800", 3)));
}

TEST(HexToDelphi, LongTextReadsOnlyItsPieces) {
    RecordingReports reports;
    std::u16string text = u"$FFF0F8FF";
    text.append(10000, u'Z');
    EXPECT_EQ(AsUnsigned(HexToDelphi(text, true, reports).value), 16775408u);
    EXPECT_EQ(AsUnsigned(HexToDelphi(text, false, reports).value), 0x00F8F0FFu);
    // Both calls share this object, so neither may have reported anything.
    EXPECT_TRUE(reports.events.empty());
}

// The rows allow leading blanks, then a sign, then $, x or 0x for hex. Decimal numbers must fit
// the signed range, but hex digits may fill all 64 bits: $FFFFFFFFFFFFFFFF is -1, and with a minus
// in front it becomes 1. Leading zeros do not count towards the limit.
struct AcceptedCase {
    std::u16string text;
    std::int64_t value;
};

class TextToInt64Accepts : public testing::TestWithParam<AcceptedCase> {};

TEST_P(TextToInt64Accepts, Value) { EXPECT_EQ(TextToInt64(GetParam().text), GetParam().value); }

// Named because the lowest value cannot be written as a plain literal: 9223372036854775808 is too
// big for the type before the minus applies.
constexpr std::int64_t Int64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t Int64Max = std::numeric_limits<std::int64_t>::max();

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, TextToInt64Accepts, testing::Values(
    AcceptedCase{u"255", 255},
    AcceptedCase{u" 255", 255},
    AcceptedCase{u"    255", 255},
    AcceptedCase{u"+255", 255},
    AcceptedCase{u"00255", 255},
    AcceptedCase{u"0", 0},
    AcceptedCase{u"-0", 0},
    AcceptedCase{u"-1", -1},
    AcceptedCase{u" -16775408", -16775408},
    AcceptedCase{u"0x1F", 31},
    AcceptedCase{u"0X1F", 31},
    AcceptedCase{u"x1F", 31},
    AcceptedCase{u"X1F", 31},
    AcceptedCase{u"$1F", 31},
    AcceptedCase{u"0x1f", 31},
    AcceptedCase{u"$aBcDeF", 0xABCDEF},
    AcceptedCase{u"-$1F", -31},
    AcceptedCase{u"+0x1F", 31},
    AcceptedCase{u"$00FFF8F0", 16775408},
    AcceptedCase{u"4294967295", 4294967295},
    AcceptedCase{u"9223372036854775807", Int64Max},
    AcceptedCase{u"-9223372036854775808", Int64Min},
    AcceptedCase{u"-9223372036854775807", -Int64Max},
    AcceptedCase{u"0000000000000000000000009223372036854775807", Int64Max},
    AcceptedCase{u"$FFFFFFFFFFFFFFFF", -1},
    AcceptedCase{u"$7FFFFFFFFFFFFFFF", Int64Max},
    AcceptedCase{u"$8000000000000000", Int64Min},
    AcceptedCase{u"-$8000000000000000", Int64Min},
    AcceptedCase{u"-$FFFFFFFFFFFFFFFF", 1},
    AcceptedCase{u"$00000000000000000001", 1},
    AcceptedCase{u"$0FFFFFFFFFFFFFFFF", -1}));
// clang-format on

class TextToInt64Refuses : public testing::TestWithParam<std::u16string> {};

// Blanks are skipped only at the front, so "255 " and "- 1" are refused, and a tab is not skipped
// at all. Hex fails from the 17th significant digit on.
TEST_P(TextToInt64Refuses, WithTheWholeTextInTheMessage) {
    const std::u16string& text = GetParam();
    const std::u16string expected = u"'" + text + u"' is not a valid integer value";
    try {
        TextToInt64(text);
        // Reached only if nothing was thrown; without it, an accepted text would pass the test
        // unnoticed.
        FAIL() << "accepted";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), expected);
        // The free function and the exception must word the message alike.
        EXPECT_EQ(InvalidIntegerMessage(text), expected);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, TextToInt64Refuses, testing::Values(
    u"", u" ", u"255 ", u"\t255", u"255\t", u"$", u"0x", u"x", u"-", u"+", u"- 1", u"--1", u"+-1",
    u"FF", u"1F", u"$G", u"0x1G", u"$ 1F", u"1.5", u"1e3", u"1,000", u"0b1", u"$-1", u"#FF",
    u"9223372036854775808", u"-9223372036854775809", u"92233720368547758070", u"99999999999999999999",
    u"18446744073709551617", u"-18446744073709551615", // would wrap round to 1 without the stop rule
    u"$10000000000000000", u"$FFFFFFFFFFFFFFFFF", u"\xFF10" u"5", // full-width digits
    std::u16string(u"1\0", 2), std::u16string(u"\0" u"1", 2), u"\xD800" u"1", u"1\xDC00"));
// clang-format on

TEST(TextToInt64, ErrorCarriesUtf8FormOfTheMessage) {
    try {
        TextToInt64(u"\u00E9");
        FAIL() << "accepted";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'\xC3\xA9' is not a valid integer value");
    }
    // A lone surrogate has no UTF-8 form, so what() carries U+FFFD (EF BF BD) in its place, while
    // Message() keeps the original character.
    try {
        TextToInt64(u"\xD800");
        FAIL() << "accepted";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'\xEF\xBF\xBD' is not a valid integer value");
        EXPECT_EQ(e.Message(), u"'\xD800' is not a valid integer value");
    }
}

TEST(TextToInt64, LongTextsNeverReadPastTheirEnd) {
    EXPECT_EQ(TextToInt64(std::u16string(10000, u' ') + u"7"), 7);
    // Leading zeros may run on without tripping the overflow check.
    EXPECT_EQ(TextToInt64(std::u16string(10000, u'0') + u"7"), 7);
    EXPECT_EQ(TextToInt64(u"$" + std::u16string(10000, u'0') + u"7"), 7);
    // Refused for different reasons: no digits at all, decimal overflow, hex overflow, and a
    // character that is no digit.
    for (const std::u16string& text : {std::u16string(10000, u' '), std::u16string(10000, u'9'),
                                       u"$" + std::u16string(10000, u'F'), std::u16string(10000, u'\0')}) {
        EXPECT_THROW(TextToInt64(text), EConvertError);
    }
}

struct SwapCase {
    std::u16string text;
    std::u16string expected;
};

class SwapHexByteOrderTest : public testing::TestWithParam<SwapCase> {};

// The swap goes by position and does not check for hex digits. Nine characters keep their first
// three and have the remaining pairs reversed. Other non-empty texts become $, the last two
// characters, characters 4 and 5, then 2 and 3, with whatever is absent left out: 255 gives 55,
// nothing and 55, hence $5555.
TEST_P(SwapHexByteOrderTest, Flips) { EXPECT_EQ(SwapHexByteOrder(GetParam().text), GetParam().expected); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, SwapHexByteOrderTest, testing::Values(
    SwapCase{u"$0000FF", u"$FF0000"},
    SwapCase{u"$FFF8F0", u"$F0F8FF"},
    SwapCase{u"$FFF0F8FF", u"$FFFFF8F0"},
    SwapCase{u"$000000FF", u"$00FF0000"},
    SwapCase{u"255", u"$5555"},
    SwapCase{u"$", u"$$"},
    SwapCase{u"", u""},
    SwapCase{u"A", u"$A"},
    SwapCase{u"AB", u"$ABB"},
    SwapCase{u"ABCD", u"$CDDBC"},
    SwapCase{u"ABCDE", u"$DEDEBC"},
    SwapCase{u"ABCDEF", u"$EFDEBC"},
    SwapCase{u"$123456", u"$563412"},
    SwapCase{u"$1234567", u"$673412"},     // 8 characters: not the alpha form
    SwapCase{u"$12345678", u"$12785634"},
    SwapCase{u"$1234567890", u"$903412"}, // 11 characters: last two, then 4-5, then 2-3
    SwapCase{u" $12 34 ", u"$4 2 $1"},
    SwapCase{u"#GGHHII", u"$IIHHGG"})); // the first character is not kept
// clang-format on

TEST(SwapHexByteOrder, TwiceGivesSevenAndNineCharacterTextsBack) {
    // The texts of seven start with $ because the swap writes that character itself; with nine the
    // first is kept, so 123456789 comes back as well.
    const std::u16string texts[] = {
        u"$0000FF",   u"$FFF8F0",   u"$A1B2C3",   u"$bcdefg",
        u"$FFF0F8FF", u"$12345678", u"123456789", u"$" + std::u16string(6, u'\0')};
    for (const std::u16string& text : texts) {
        EXPECT_EQ(SwapHexByteOrder(SwapHexByteOrder(text)), text) << text.size();
    }
}

TEST(SwapHexByteOrder, LongText) {
    std::u16string text(10000, u'x');
    // The odd last character proves that the first pair is taken from the end of the text and not
    // from characters 6 and 7.
    text.back() = u'Z';
    EXPECT_EQ(SwapHexByteOrder(text), u"$xZxxxx");
}

// Hex is padded to eight upper-case digits and has no dollar sign; decimal is not padded and reads
// the value as unsigned, so 0x80000000 gives 2147483648 and not a negative number.
TEST(Formats, Hex8AndDecimal) {
    struct Case {
        std::uint32_t value;
        std::u16string hex8;
        std::u16string decimal;
    };
    const Case cases[] = {
        {0, u"00000000", u"0"},
        {255, u"000000FF", u"255"},
        {16775408, u"00FFF8F0", u"16775408"},
        {4293982463u, u"FFF0F8FF", u"4293982463"},
        {0x1FFFFFFF, u"1FFFFFFF", u"536870911"},
        {0x80000000u, u"80000000", u"2147483648"},
        {0xFFFFFFFFu, u"FFFFFFFF", u"4294967295"},
        {0xABCDEF01u, u"ABCDEF01", u"2882400001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatHex8(c.value), c.hex8);
        EXPECT_EQ(FormatDecimal(c.value), c.decimal);
    }
}

TEST(Formats, DecimalRoundTripsThroughTextToInt64) {
    // Covers the places where the decimal text grows by a digit (9 to 10, 99 to 100) and the
    // largest 32-bit value.
    for (std::uint32_t v : {0u, 1u, 9u, 10u, 99u, 100u, 65535u, 4294967295u}) {
        EXPECT_EQ(TextToInt64(FormatDecimal(v)), static_cast<std::int64_t>(v));
        // The dollar sign has to be added, because FormatHex8 writes none and TextToInt64 would
        // take the digits as decimal.
        EXPECT_EQ(TextToInt64(u"$" + FormatHex8(v)), static_cast<std::int64_t>(v));
    }
}

} // namespace
} // namespace tintlore
