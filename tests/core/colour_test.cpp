/*
 * Pins the arithmetic on colour values: classifying them, taking channels out and putting them
 * together, converting to and from alpha colours, blending, shading and writing hex digits. The
 * tests are mostly tables of literals run through one loop and share no state. A TColor is a
 * signed 32-bit value with red in the lowest byte, so FromUnsigned and AsUnsigned carry the bit
 * patterns across the sign, and literals such as 0xFDF8F1 read blue, green, red.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/colour.h"
#include "core/system_colours.h"

namespace tintlore {
namespace {

TEST(ColourValue, KindsOfValue) {
    struct Case {
        std::uint32_t value;
        ColourKind kind;
    };
    // A zero top byte means RGB and 0xFF a system colour, whatever the middle bytes hold, as in
    // 0xFF123405. None and Default are single exact values: 0x1FFFFFFE, one below None, is already
    // Other.
    const Case cases[] = {
        {0x00000000, ColourKind::Rgb},     {0x00FFFFFF, ColourKind::Rgb},    {0x1FFFFFFF, ColourKind::None},
        {0x20000000, ColourKind::Default}, {0xFF000000, ColourKind::System}, {0xFF00001E, ColourKind::System},
        {0xFF123405, ColourKind::System},  {0x01000000, ColourKind::Other},  {0x1FFFFFFE, ColourKind::Other},
        {0x80000005, ColourKind::Other},   {0xFE000005, ColourKind::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const TColor colour = FromUnsigned(c.value);
        EXPECT_EQ(KindOf(colour), c.kind);
        // The two predicates must agree with KindOf for each case, so a change to one rule cannot
        // leave the others behind.
        EXPECT_EQ(IsRgbColor(colour), c.kind == ColourKind::Rgb);
        EXPECT_EQ(IsSystemColor(colour), c.kind == ColourKind::System);
    }
}

TEST(ColourValue, SystemColoursByIndex) {
    struct Case {
        TColor colour;
        std::uint32_t value;
        int index;
    };
    // A system colour is 0xFF000000 plus its index, which makes 255 the highest index the low byte
    // can hold.
    const Case cases[] = {
        {clScrollBar, 0xFF000000, 0},         {clWindow, 0xFF000005, 5},    {clBtnFace, 0xFF00000F, 15},
        {clInfoBk, 0xFF000018, 24},           {clHotLight, 0xFF00001A, 26}, {clMenuBar, 0xFF00001E, 30},
        {SystemColour(255), 0xFF0000FF, 255},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AsUnsigned(c.colour), c.value);
        EXPECT_EQ(SystemColourIndex(c.colour), c.index);
        EXPECT_EQ(KindOf(c.colour), ColourKind::System);
    }
    // The index is the low byte alone, as the system reads it.
    EXPECT_EQ(SystemColourIndex(FromUnsigned(0xFF000105)), 5);
}

TEST(ColourValue, ChannelsInTheBgrLayout) {
    struct Case {
        std::uint32_t value;
        std::uint8_t red, green, blue, top;
        std::uint32_t rrggbb;
    };
    const Case cases[] = {
        {0x00563412, 0x12, 0x34, 0x56, 0x00, 0x123456},
        {0x000000FF, 0xFF, 0x00, 0x00, 0x00, 0xFF0000}, // clRed
        {0x00F0CAA6, 0xA6, 0xCA, 0xF0, 0x00, 0xA6CAF0}, // clSkyBlue
        {0xFF00000F, 0x0F, 0x00, 0x00, 0xFF, 0x0F0000}, // a system colour's index sits where red does
        {0x1FFFFFFF, 0xFF, 0xFF, 0xFF, 0x1F, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const TColor colour = FromUnsigned(c.value);
        EXPECT_EQ(RedOf(colour), c.red);
        EXPECT_EQ(GreenOf(colour), c.green);
        EXPECT_EQ(BlueOf(colour), c.blue);
        EXPECT_EQ(TopByteOf(colour), c.top);
        EXPECT_EQ(RrggbbOf(colour), c.rrggbb);
        // FromRgb leaves the top byte zero, so just such values survive the round trip. 0xFF00000F
        // would come back as 0x0000000F, a dark red.
        if (c.top == 0) {
            EXPECT_EQ(FromRgb(c.red, c.green, c.blue), colour);
        }
    }
    // Values with the top bit set are negative as TColor and must keep all 32 bits both ways.
    EXPECT_EQ(FromUnsigned(0xFFFFFFFF), -1);
    EXPECT_EQ(AsUnsigned(-16777201), 0xFF00000Fu);
}

TEST(ColourValue, AlphaColoursKeepRedInTheThirdByte) {
    const TColor colour = FromRgb(0x12, 0x34, 0x56);
    // Swaps red and blue as well as adding the alpha: the TColor 0x00563412 becomes 0x80123456.
    const AlphaColor withAlpha = WithAlpha(colour, 0x80);
    EXPECT_EQ(withAlpha.value, 0x80123456u);
    EXPECT_EQ(withAlpha.Alpha(), 0x80);
    EXPECT_EQ(withAlpha.Red(), 0x12);
    EXPECT_EQ(withAlpha.Blue(), 0x56);
    // The way back drops the alpha, here 0x80, without mixing it into the channels.
    EXPECT_EQ(RgbOf(withAlpha), colour);
    EXPECT_EQ(RgbOf(AlphaColor{0xFFF0F8FF}), FromRgb(0xF0, 0xF8, 0xFF)); // claAliceblue
}

// The blends and shades the drawn buttons and the message dialog paint with, pinned, so that a change
// here shows as a changed picture.
TEST(ColourValue, BlendsRoundEachChannelAndClampTheShare) {
    struct Case {
        TColor a, b;
        double t;
        TColor blended;
    };
    // Each channel is a + (b - a) * t, then rounded. In the second case 10, 20 and 30 move a
    // quarter of the way to 12.5, 17.5 and 32.5, giving 13, 18 and 33. Shares of -3 and 7.5 act as
    // 0 and 1, so the result is one of the two ends.
    const Case cases[] = {
        {0x000000, 0xFFFFFF, 0.5, FromRgb(0x80, 0x80, 0x80)},
        {FromRgb(10, 20, 30), FromRgb(20, 10, 40), 0.25, FromRgb(13, 18, 33)}, // halves away from zero
        {FromRgb(0x9B, 0xB9, 0xE0), FromRgb(0xDB, 0xCE, 0x99), 0.5, FromRgb(0xBB, 0xC4, 0xBD)},
        {0xFDF8F1, 0xFFFFFF, 0.3, FromRgb(0xF5, 0xFA, 0xFE)},
        {FromRgb(1, 2, 3), FromRgb(200, 100, 50), 0.0, FromRgb(1, 2, 3)},
        {FromRgb(1, 2, 3), FromRgb(200, 100, 50), 1.0, FromRgb(200, 100, 50)},
        {FromRgb(1, 2, 3), FromRgb(200, 100, 50), -3.0, FromRgb(1, 2, 3)},
        {FromRgb(1, 2, 3), FromRgb(200, 100, 50), 7.5, FromRgb(200, 100, 50)},
    };
    for (const Case& c : cases) EXPECT_EQ(BlendColour(c.a, c.b, c.t), c.blended) << c.t;
}

TEST(ColourValue, LighterAndDarkerInHsvValue) {
    struct Case {
        TColor colour;
        int percent;
        bool lighter;
        TColor shaded;
    };
    // Lighter multiplies the HSV value by percent / 100 and Darker divides by it: 0x40 * 1.5 is
    // 0x60, 0xC0 / 1.3 is 0x94. For A6CAF0 at 125 the value would be 300, which is 45 too much. It
    // stops at 255, and the saturation falls from about 79 to 34 of 255, giving DDEEFF. 15918293
    // has less saturation than its excess, so it ends at zero saturation, pure white.
    const Case cases[] = {
        {FromRgb(0x40, 0x20, 0x00), 150, true, FromRgb(0x60, 0x30, 0x00)},
        {FromRgb(0x80, 0x80, 0x80), 150, true, FromRgb(0xC0, 0xC0, 0xC0)},
        {FromRgb(0xC0, 0x40, 0x40), 125, true, FromRgb(0xF0, 0x50, 0x50)},
        // Past full brightness the excess comes off the saturation: toward white.
        {FromRgb(0xA6, 0xCA, 0xF0), 125, true, FromRgb(0xDD, 0xEE, 0xFF)},
        {15918293, 125, true, FromRgb(0xFF, 0xFF, 0xFF)},
        {FromRgb(0xC0, 0x40, 0x40), 130, false, FromRgb(0x94, 0x31, 0x31)},
        {FromRgb(0xFF, 0xFF, 0xFF), 170, false, FromRgb(0x96, 0x96, 0x96)},
        {16703168, 130, false, FromRgb(0x94, 0xAB, 0xC3)},
        {16703168, 170, false, FromRgb(0x71, 0x83, 0x95)},
        {0, 200, false, 0},
        {0, 150, true, 0}, // black has no value to scale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(AsUnsigned(c.colour)) + " " + std::to_string(c.percent));
        EXPECT_EQ(c.lighter ? Lighter(c.colour, c.percent) : Darker(c.colour, c.percent), c.shaded);
    }
}

TEST(ColourValue, HexDigitsUpperCaseMostSignificantFirst) {
    struct Case {
        std::uint32_t value;
        int count;
        std::string_view digits;
    };
    const Case cases[] = {
        {0x1FFFFFFF, 8, "1FFFFFFF"},
        {0xFF00000F, 8, "FF00000F"},
        {0, 8, "00000000"},
        {0x00ABCDEF, 6, "ABCDEF"},
        {0x123, 2, "23"}, // only the lowest digits
        {0xA, 1, "A"},
    };
    for (const Case& c : cases) {
        // Eight digits fill the buffer exactly, with no room for a terminator. The returned count
        // is what gives the text its length.
        char text[8];
        EXPECT_EQ(std::string_view(text, WriteHexDigits(text, c.value, c.count)), c.digits);
        // The same digits must come out for wide characters. Narrowing them one by one below loses
        // nothing, as hex digits are ASCII.
        char16_t wide[8];
        const std::u16string_view written(wide, WriteHexDigits(wide, c.value, c.count));
        EXPECT_EQ(std::string(written.begin(), written.end()), c.digits);
    }
    // The web order of a colour value's channels.
    char css[6];
    // 15918293 is 0xF2E4D5 with blue first, so red first it reads D5E4F2.
    WriteHexDigits(css, RrggbbOf(15918293), 6);
    EXPECT_EQ(std::string_view(css, 6), "D5E4F2");
}

} // namespace
} // namespace tintlore
