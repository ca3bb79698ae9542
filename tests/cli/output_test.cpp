// The output helpers' fast ways must write exactly what the general conversions write.

#include "cli/output.h"
#include "core/text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

namespace tintlore::cli {
namespace {

// The yardstick: to_chars rounds from the exact binary value. It writes no terminator, so the
// string is cut at the returned pointer; 64 characters are ample for the values used here.
std::string Reference(double value, int decimals) {
    char digits[64];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    return std::string(digits, result.ptr);
}

// The leading x shows that AppendFixed appends: if it replaced the string, cutting off the first
// character would lose a digit and the comparison would fail.
std::string Fixed(double value, int decimals) {
    std::string out = "x";
    AppendFixed(out, value, decimals);
    return out.substr(1);
}

TEST(AppendFixed, WritesWhatToCharsWrites) {
    struct Case {
        double value;
        int decimals;
    };
    // Among them are exact ties (2.5 to no decimals, 0.125 to two), values whose double lies
    // beside the written decimal (2.675 is stored slightly below it), and carries through every
    // digit, as 0.99999999 becoming 1.0000.
    const Case cases[] = {
        {0, 4},          {0, 0},       {1.5, 0},        {2.5, 0},         {0.00005, 4},    {0.00015, 4},
        {1.23445, 4},    {1.23455, 4}, {2.675, 2},      {99999.99995, 4}, {99999.9999, 4}, {1e5, 4},
        {123456.789, 2}, {-0.5, 2},    {-1.23445, 4},   {0.125, 2},       {7.4949999, 2},  {11.77, 2},
        {5.870749, 4},   {1e-12, 4},   {0.99999999, 4}, {4.5, 6},         {1.0000005, 6},  {3.14159, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fixed(c.value, c.decimals), Reference(c.value, c.decimals)) << c.value << " " << c.decimals;

    // Colour differences as the nearest search gives them, and values a hair from a half.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> spread(0, 200);
    for (int i = 0; i < 200000; ++i) {
        const double value = spread(random);
        // The midpoint between two neighbouring four-decimal results: 12.34567 gives
        // floor(123456.7) + 0.5 = 123456.5, so 12.34565. The division rounds to a double, which
        // may fall on either side of the true half.
        const double half = (std::floor(value * 10000) + 0.5) / 10000;
        // The two nextafter values are the closest doubles below and above, where rounding has to
        // change over.
        for (const double v : {value, half, std::nextafter(half, 0.0), std::nextafter(half, 1e9)}) {
            ASSERT_EQ(Fixed(v, 4), Reference(v, 4)) << v;
            ASSERT_EQ(Fixed(v, 2), Reference(v, 2)) << v;
        }
    }
}

TEST(AppendJsonString, Utf16TextAsItsUtf8) {
    const std::u16string texts[] = {u"",
                                    u"clWebAliceBlue",
                                    u"$00FF0000 255 ($000000FF)",
                                    u"say \"hi\"",
                                    u"back\\slash",
                                    u"tab\there",
                                    u"\u007F",
                                    u"\u001B[2J",
                                    u"caf\u00E9",
                                    u"\u2603 snow",
                                    u"\xD800 lone"};
    for (const std::u16string& text : texts) {
        std::string fast = "[", slow = "[";
        AppendJsonString(fast, text);
        AppendJsonString(slow, std::string_view(ToUtf8(text)));
        EXPECT_EQ(fast, slow) << ToUtf8(text);
    }
}

} // namespace
} // namespace tintlore::cli
