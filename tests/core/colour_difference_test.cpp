#include "core/colour_difference.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace tintlore {
namespace {

struct Pair {
    Lab x, y;
    double dE;
};

// Sharma, Wu and Dalal (2005), Table 1: all 34 pairs. Rows 7-16 exercise zero chroma and hues 180
// degrees apart, where the mean hue and the hue difference need their special cases.
constexpr Pair SharmaTable[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

TEST(Ciede2000Test, AgreesWithSharmaWuDalalTableOne) {
    ASSERT_EQ(std::size(SharmaTable), 34u);
    int row = 0;
    double maxError = 0;
    for (const Pair& p : SharmaTable) {
        ++row;
        maxError = std::max(maxError, std::abs(Ciede2000(p.x, p.y) - p.dE));
        EXPECT_NEAR(Ciede2000(p.x, p.y), p.dE, 1e-4) << "row " << row;
        // The formula is symmetric; the table lists each pair one way only.
        EXPECT_NEAR(Ciede2000(p.y, p.x), p.dE, 1e-4) << "row " << row << " swapped";
    }
    // Shown in --gtest_output reports, for the record of how close the table is met.
    RecordProperty("max_abs_error", std::to_string(maxError));
}

TEST(Ciede2000Test, IdenticalColoursAreZeroApart) {
    for (const Lab& c : {Lab{0, 0, 0}, Lab{50, 0, 0}, Lab{53.24, 80.09, 67.2}, Lab{100, -0.001, 0}})
        EXPECT_EQ(Ciede2000(c, c), 0.0);
}

struct SrgbCase {
    std::uint8_t r, g, b;
    Lab lab;
};

TEST(SrgbToLabTest, KnownColours) {
    const SrgbCase cases[] = {
        {255, 255, 255, {100, 0, 0}},
        {0, 0, 0, {0, 0, 0}},
        {255, 0, 0, {53.24, 80.09, 67.20}},
        {0, 255, 0, {87.73, -86.18, 83.18}},
        {0, 0, 255, {32.30, 79.19, -107.86}},
        {128, 128, 128, {53.59, 0, 0}},
        // Below the curve's knee (0.04045) the sRGB transfer is linear.
        {1, 1, 1, {0.27, 0, 0}},
    };
    for (const SrgbCase& c : cases) {
        const Lab lab = SrgbToLab(c.r, c.g, c.b);
        const std::string where = std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
        EXPECT_NEAR(lab.L, c.lab.L, 0.01) << where;
        EXPECT_NEAR(lab.a, c.lab.a, 0.01) << where;
        EXPECT_NEAR(lab.b, c.lab.b, 0.01) << where;
    }
}

TEST(SrgbToLabTest, GreysHaveNoChroma) {
    for (int v = 0; v < 256; ++v) {
        const auto c = static_cast<std::uint8_t>(v);
        const Lab lab = SrgbToLab(c, c, c);
        EXPECT_NEAR(lab.a, 0, 1e-9) << v;
        EXPECT_NEAR(lab.b, 0, 1e-9) << v;
    }
}

// The close bound may rule a pair out only when CIEDE2000 itself is beyond the limit: with the limit
// set to the pair's own dE00, the tightest case, it must never say no. Sharma's pairs (zero chroma,
// hues 180 degrees apart), and sRGB pairs near and far, blue's rotation region included.
TEST(Ciede2000Test, CloseBoundNeverRulesOutAPairWithinTheLimit) {
    auto check = [](const Lab& x, const Lab& y) {
        const double dE = Ciede2000(x, y);
        const double C1 = std::hypot(x.a, x.b), C2 = std::hypot(y.a, y.b);
        EXPECT_TRUE(Ciede2000CloseBoundWithin(x, C1, y, C2, dE * dE))
            << x.L << " " << x.a << " " << x.b << " / " << y.L << " " << y.a << " " << y.b << ": " << dE;
    };
    for (const Pair& pair : SharmaTable) check(pair.x, pair.y);
    std::mt19937 random(2300);
    std::uniform_int_distribution<int> channel(0, 255), step(-6, 6);
    auto byte = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
    for (int i = 0; i < 200000; ++i) {
        const int r = channel(random), g = channel(random), b = channel(random);
        const bool near = i % 2 == 0;
        const Lab x = SrgbToLab(byte(r), byte(g), byte(b));
        const Lab y = near ? SrgbToLab(byte(r + step(random)), byte(g + step(random)), byte(b + step(random)))
                           : SrgbToLab(byte(channel(random)), byte(channel(random)), byte(channel(random)));
        check(x, y);
    }
}

} // namespace
} // namespace tintlore
