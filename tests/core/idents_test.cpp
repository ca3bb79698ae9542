/*
 * Checks a table of 52 colour identifiers and the lookups IdentToColor, ColorToIdent and
 * ColorToString against it. The shape of the table comes first, then a round trip of its rows
 * through the lookups, then a few values typed in by hand, because a wrong value in the table
 * would still survive the round trip. The remaining tests feed in names and values that have no
 * row: the first two lookups then return an empty optional, while ColorToString falls back to a
 * dollar sign and eight hex digits.
 */
#include "core/idents.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tintlore {
namespace {

TEST(ColorIdentTable, FiftyTwoRowsOfTheRightKinds) {
    const auto table = ColorIdentTable();
    // Stops the test on failure, since front() and back() below need a table with rows in it.
    ASSERT_EQ(table.size(), 52u);
    std::set<TColor> values;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Counted from 1: rows 1 to 20 have a zero top byte, 30 is clDefault, 46 is clNone and the
        // other 30 are system colours.
        const std::size_t row = i + 1;
        const ColorIdent& ident = table[i];
        values.insert(ident.value);
        EXPECT_EQ(ident.name.substr(0, 2), u"cl") << row;
        EXPECT_NE(ident.name.substr(0, 5), u"clWeb") << row;
        if (row <= 20) {
            EXPECT_EQ(TopByteOf(ident.value), 0) << row;
        } else if (row == 30) {
            EXPECT_EQ(ident.value, clDefault);
        } else if (row == 46) {
            EXPECT_EQ(ident.value, clNone);
        } else {
            EXPECT_TRUE(IsSystemColor(ident.value)) << row;
        }
    }
    // A value held by two rows would leave ColorToIdent unable to give both names back.
    EXPECT_EQ(values.size(), 52u) << "values must all differ";
    EXPECT_EQ(table.front().name, u"clBlack");
    EXPECT_EQ(table.back().name, u"clWindowText");
}

TEST(ColorIdentTable, EveryRowFindsItselfBothWays) {
    for (const ColorIdent& ident : ColorIdentTable()) {
        EXPECT_EQ(ColorToIdent(ident.value), ident.name);
        EXPECT_EQ(IdentToColor(ident.name), ident.value);
        EXPECT_EQ(ColorToString(ident.value), ident.name);
    }
}

// Spot checks against the VCL constants as written by hand, apart from the table.
TEST(ColorIdentTable, KnownValues) {
    struct Case {
        std::u16string_view name;
        std::uint32_t value;
    };
    const Case cases[] = {
        {u"clRed", 0x000000FF},
        {u"clBlue", 0x00FF0000},
        {u"clMoneyGreen", 0x00C0DCC0},
        {u"clSkyBlue", 0x00F0CAA6},
        {u"clCream", 0x00F0FBFF},
        {u"clMedGray", 0x00A4A0A0},
        {u"clScrollBar", 0xFF000000},
        {u"clBtnFace", 0xFF00000F},
        {u"clWindowText", 0xFF000008},
        {u"clHighlight", 0xFF00000D},
        {u"cl3DDkShadow", 0xFF000015},
        {u"clMenuBar", 0xFF00001E},
        {u"clGradientInactiveCaption", 0xFF00001C},
        {u"clNone", 0x1FFFFFFF},
        {u"clDefault", 0x20000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IdentToColor(c.name), FromUnsigned(c.value))
            << testing::PrintToString(std::u16string(c.name));
    }
}

TEST(IdentToColor, FoldsOnlyAsciiLetters) {
    EXPECT_EQ(IdentToColor(u"clred"), FromUnsigned(0xFF));
    EXPECT_EQ(IdentToColor(u"CLRED"), FromUnsigned(0xFF));
    EXPECT_EQ(IdentToColor(u"CL3ddKSHADOW"), FromUnsigned(0xFF000015));
    // Blanks are not trimmed, one letter too few or too many is a miss, and U+0280 or a full-width
    // c is not folded to ASCII.
    const std::u16string_view names[] = {
        u"Red", u"clWebAliceBlue", u"claAliceblue", u"clRed ",    u" clRed", u"clRe",
        u"",    u"clRedd",         u"cl\u0280ed",   u"\uFF43lRed"};
    for (const std::u16string_view name : names) {
        EXPECT_FALSE(IdentToColor(name).has_value()) << testing::PrintToString(std::u16string(name));
    }
    // The explicit length 6 keeps the trailing NUL; without it the string would be plain clRed and
    // be found.
    EXPECT_FALSE(IdentToColor(std::u16string(u"clRed\0", 6)).has_value());
    // clang-format off
    EXPECT_FALSE(IdentToColor(u"cl\xD800" u"ed").has_value());
    // clang-format on
    EXPECT_FALSE(IdentToColor(std::u16string(10000, u'c')).has_value());
}

TEST(ColorToIdent, FindsNothingForOtherValues) {
    // Includes near misses: 0xFF00001F is one past clMenuBar, 0x000000FE one below clRed.
    for (const std::uint32_t value :
         {0x00A6CAF0u, 0x00FFF8F0u, 0x01000000u, 0xFF00001Fu, 0xFFFFFFFFu, 0x000000FEu}) {
        EXPECT_FALSE(ColorToIdent(FromUnsigned(value)).has_value()) << value;
    }
}

TEST(ColorToString, NameOrDollarHex8) {
    struct Case {
        std::uint32_t value;
        std::u16string_view text;
    };
    const Case cases[] = {
        {0xFF00000F, u"clBtnFace"},
        {0x20000000, u"clDefault"},
        {16711680, u"clBlue"},
        {255, u"clRed"},
        {0x1FFFFFFF, u"clNone"},
        {0xFF000000, u"clScrollBar"},
        {0, u"clBlack"},
        {0x00A6CAF0, u"$00A6CAF0"},
        {0x00123456, u"$00123456"},
        {0xFFF0F8FF, u"$FFF0F8FF"},
        {0xFFFFFFFF, u"$FFFFFFFF"},
        {0x000000FE, u"$000000FE"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorToString(FromUnsigned(c.value)), c.text) << c.value;
    }
}

} // namespace
} // namespace tintlore
