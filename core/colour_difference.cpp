#include "core/colour_difference.h"

#include <algorithm>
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

namespace {

// The bounds below: with l, c and h the lightness, chroma and hue terms, dE00^2 = l^2 + c^2 + h^2 +
// RT*c*h and |RT| = RC * sin(2 * dTheta) <= RC * sin(60 degrees), since dTheta never exceeds 30 degrees.
const double SinMaxRotation = std::sin(2 * Ciede2000RotationPeak * Radians);
// T lies within 1 -+ its spread (0.93), so SH = 1 + 0.015 C'bar T never exceeds SC = 1 + 0.045 C'bar.
constexpr double MaxT = 1 + Ciede2000HueWeightSpread;

double LightnessTermSquared(double L1, double L2) {
    const double SL = Ciede2000SL((L1 + L2) / 2);
    const double l = (L2 - L1) / SL;
    return l * l;
}

// sin(2 dTheta) of CIEDE2000 is at most this, given the cosine of the angle between the mean hue
// and 275 degrees. dTheta = 30 exp(-((hbar - 275) / 25)^2) falls with that angle, so each bin of the
// cosine holds the value at its top end. |hbar - 275| never falls short of the angle.
class RotationBound {
public:
    RotationBound() {
        for (std::size_t i = 0; i < table_.size(); ++i) {
            const double top = std::min(1.0, -1 + 2.0 * (static_cast<double>(i) + 1) / Bins);
            const double angle = std::acos(top) / Radians;
            const double dTheta = Ciede2000RotationDegrees(Ciede2000RotationHue + angle);
            table_[i] = std::sin(2 * dTheta * Radians);
        }
    }
    double operator()(double cosine) const {
        const int i = static_cast<int>((cosine + 1) * (Bins / 2));
        return table_[static_cast<std::size_t>(std::clamp(i, 0, Bins - 1))];
    }

private:
    static constexpr int Bins = 4096;
    std::array<double, Bins> table_{};
};

} // namespace

// The close bound, squared: everything of the formula but the hue angles themselves. G, a', C', SC,
// SL and RC are exact, and so are dH'^2 = 2 (C'1 C'2 - a'1 a'2 - b1 b2) and the mean hue, whose
// direction is that of the sum of the two unit a'b' vectors (Sharma's rules for hues 180 degrees
// apart and for zero chroma give the same); with the mean hue, T and thus SH, and a bound on
// |RT|. Then for h >= dH' / SH, c^2 + h^2 - R c h is least at h = R c / 2 or at that end. Hues
// almost opposite fall back to T's and |RT|'s largest values. A relative 1e-7 pays for rounding.
// Whether the close bound, squared, stays within limitSquared. The hue terms are worked out only
// when the bound with their largest values does.
bool Ciede2000CloseBoundWithin(const Lab& x, double C1, const Lab& y, double C2, double limitSquared) {
    static const RotationBound rotation;
    static const double CosPeak = std::cos(Ciede2000RotationHue * Radians),
                        SinPeak = std::sin(Ciede2000RotationHue * Radians);
    const double G = Ciede2000G((C1 + C2) / 2);
    const double a1 = (1 + G) * x.a, a2 = (1 + G) * y.a;
    const double Cp1 = std::sqrt(a1 * a1 + x.b * x.b);
    const double Cp2 = std::sqrt(a2 * a2 + y.b * y.b);
    const double dCp = Cp2 - Cp1;
    const double CpProduct = Cp1 * Cp2;
    const double dot = a1 * a2 + x.b * y.b, cross = a1 * y.b - a2 * x.b;
    // Where C'1 C'2 and the dot product are close, the equal 2 cross^2 / (C'1 C'2 + dot) does not cancel.
    const double dHp = std::sqrt(dot > 0 ? 2 * cross * cross / (CpProduct + dot) : 2 * (CpProduct - dot));
    const double Cpbar = (Cp1 + Cp2) / 2;
    const double RC = Ciede2000RC(Cpbar);
    const double c = std::abs(dCp) / Ciede2000SC(Cpbar);
    const double lightness = LightnessTermSquared(x.L, y.L);
    auto bound = [&](double T, double sin2dTheta) {
        const double R = RC * sin2dTheta;
        const double hLow = dHp / Ciede2000SH(Cpbar, T);
        const double chroma =
            hLow >= R * c / 2 ? c * c + hLow * hLow - R * c * hLow : c * c * (1 - R * R / 4);
        return (lightness + chroma) * (1 - 1e-7);
    };
    if (bound(MaxT, SinMaxRotation) > limitSquared) return false;
    const double wx = (Cp1 > 0 ? a1 / Cp1 : 0) + (Cp2 > 0 ? a2 / Cp2 : 0);
    const double wy = (Cp1 > 0 ? x.b / Cp1 : 0) + (Cp2 > 0 ? y.b / Cp2 : 0);
    const double w2 = wx * wx + wy * wy;
    if (w2 <= 1e-6) return true;
    const double w = std::sqrt(w2);
    const double cosHue = wx / w, sinHue = wy / w;
    return bound(Ciede2000HueWeight(cosHue, sinHue) + 1e-9, rotation(cosHue * CosPeak + sinHue * SinPeak)) <=
           limitSquared;
}

} // namespace tintlore
