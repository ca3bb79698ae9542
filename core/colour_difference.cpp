#include "core/colour_difference.h"

#include <array>
#include <cmath>
#include <numbers>

namespace tintlore {

namespace {

// Linear sRGB to XYZ, derived from the sRGB primaries and the D65 white point to seven decimals (the
// four-decimal print of the matrix moves a* and b* of saturated colours by up to 0.02). Its row sums
// serve as the white, so every grey comes out with a and b of 0.
constexpr double M[3][3] = {
    {0.4124564, 0.3575761, 0.1804375},
    {0.2126729, 0.7151522, 0.0721750},
    {0.0193339, 0.1191920, 0.9503041},
};
constexpr double WhiteX = M[0][0] + M[0][1] + M[0][2];
constexpr double WhiteY = M[1][0] + M[1][1] + M[1][2];
constexpr double WhiteZ = M[2][0] + M[2][1] + M[2][2];

double Linear(std::uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The 256 linear values, computed once: every conversion then costs a matrix and three cube roots.
const std::array<double, 256>& LinearTable() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) t[i] = Linear(static_cast<std::uint8_t>(i));
        return t;
    }();
    return table;
}

double LabF(double t) {
    constexpr double delta = 6.0 / 29.0;
    return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
}

constexpr double Degrees = 180.0 / std::numbers::pi;
constexpr double Radians = std::numbers::pi / 180.0;
// cos and sin of the constant angles in T (30, 6 and 63 degrees).
constexpr double Cos30 = 0.86602540378443864676, Sin30 = 0.5;
constexpr double Cos6 = 0.99452189536827333692, Sin6 = 0.10452846326765347140;
constexpr double Cos63 = 0.45399049973954679156, Sin63 = 0.89100652418836786236;

double Pow7(double x) {
    const double x2 = x * x;
    return x2 * x2 * x2 * x;
}

// Hue angle in degrees, 0 to 360; 0 when a and b are both 0.
double HueDegrees(double b, double a) {
    if (a == 0 && b == 0) return 0;
    const double h = std::atan2(b, a) * Degrees;
    return h < 0 ? h + 360 : h;
}

} // namespace

Lab SrgbToLab(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const auto& lin = LinearTable();
    const double R = lin[r], G = lin[g], B = lin[b];
    const double fx = LabF((M[0][0] * R + M[0][1] * G + M[0][2] * B) / WhiteX);
    const double fy = LabF((M[1][0] * R + M[1][1] * G + M[1][2] * B) / WhiteY);
    const double fz = LabF((M[2][0] * R + M[2][1] * G + M[2][2] * B) / WhiteZ);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// T's four cosines from one sine and cosine of the mean hue: the nearest-name search evaluates
// this formula many times per query.
double Ciede2000HueWeight(double c1, double s1) {
    const double c2 = c1 * c1 - s1 * s1, s2 = 2 * s1 * c1;
    const double c3 = c1 * (4 * c1 * c1 - 3), s3 = s1 * (3 - 4 * s1 * s1);
    const double c4 = c2 * c2 - s2 * s2, s4 = 2 * s2 * c2;
    return 1 - 0.17 * (c1 * Cos30 + s1 * Sin30) + 0.24 * c2 + 0.32 * (c3 * Cos6 - s3 * Sin6) -
           0.20 * (c4 * Cos63 + s4 * Sin63);
}

constexpr double Pow25_7 = 6103515625.0; // 25^7

double Ciede2000G(double Cbar) {
    const double Cbar7 = Pow7(Cbar);
    return 0.5 * (1 - std::sqrt(Cbar7 / (Cbar7 + Pow25_7)));
}

double Ciede2000RC(double Cpbar) {
    const double Cpbar7 = Pow7(Cpbar);
    return 2 * std::sqrt(Cpbar7 / (Cpbar7 + Pow25_7));
}

double Ciede2000SL(double Lbar) {
    const double Lm50sq = (Lbar - 50) * (Lbar - 50);
    return 1 + 0.015 * Lm50sq / std::sqrt(20 + Lm50sq);
}

double Ciede2000RotationDegrees(double hbar) {
    const double x = (hbar - Ciede2000RotationHue) / Ciede2000RotationWidth;
    return Ciede2000RotationPeak * std::exp(-x * x);
}

double Ciede2000(const Lab& x, const Lab& y) {
    const double C1 = std::sqrt(x.a * x.a + x.b * x.b);
    const double C2 = std::sqrt(y.a * y.a + y.b * y.b);
    const double G = Ciede2000G((C1 + C2) / 2);
    const double a1 = (1 + G) * x.a;
    const double a2 = (1 + G) * y.a;
    const double Cp1 = std::sqrt(a1 * a1 + x.b * x.b);
    const double Cp2 = std::sqrt(a2 * a2 + y.b * y.b);
    const double hp1 = HueDegrees(x.b, a1);
    const double hp2 = HueDegrees(y.b, a2);

    const double dL = y.L - x.L;
    const double dC = Cp2 - Cp1;
    const double CpProduct = Cp1 * Cp2;
    double dh = 0;
    if (CpProduct != 0) {
        dh = hp2 - hp1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(CpProduct) * std::sin(dh / 2 * Radians);

    const double Lbar = (x.L + y.L) / 2;
    const double Cpbar = (Cp1 + Cp2) / 2;
    double hbar = hp1 + hp2;
    if (CpProduct != 0) {
        if (std::abs(hp1 - hp2) <= 180)
            hbar /= 2;
        else
            hbar = hbar < 360 ? (hbar + 360) / 2 : (hbar - 360) / 2;
    }

    const double T = Ciede2000HueWeight(std::cos(hbar * Radians), std::sin(hbar * Radians));
    const double dTheta = Ciede2000RotationDegrees(hbar);
    const double RC = Ciede2000RC(Cpbar);
    const double SL = Ciede2000SL(Lbar);
    const double SC = Ciede2000SC(Cpbar);
    const double SH = Ciede2000SH(Cpbar, T);
    const double RT = -std::sin(2 * dTheta * Radians) * RC;

    const double l = dL / SL, c = dC / SC, h = dH / SH;
    return std::sqrt(l * l + c * c + h * h + RT * c * h);
}

} // namespace tintlore
