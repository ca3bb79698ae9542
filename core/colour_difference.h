#pragma once
// Perceived colour difference: 8-bit sRGB to CIELAB (D65) and the CIEDE2000 formula.

#include <cstdint>

namespace tintlore {

struct Lab {
    double L, a, b;
};

// 8-bit sRGB (IEC 61966-2-1 transfer curve) -> linear RGB -> CIE XYZ -> CIELAB with the D65 white.
Lab SrgbToLab(std::uint8_t r, std::uint8_t g, std::uint8_t b);

// CIEDE2000 with kL = kC = kH = 1, following Sharma, Wu and Dalal's implementation notes (2005),
// including their rules for hue angles 180 degrees apart and for zero chroma.
double Ciede2000(const Lab& x, const Lab& y);

// CIEDE2000's hue weighting T for a mean hue given by its cosine and sine, as Ciede2000 computes it.
double Ciede2000HueWeight(double cosHue, double sinHue);

// CIEDE2000's weighting functions and constants, which Ciede2000 uses and the nearest-name search
// bounds from: the a' gain G of a mean chroma, the rotation RC of a mean C', the weights SL, SC, SH,
// and the rotation angle dTheta (degrees) of a mean hue h'bar (degrees).
double Ciede2000G(double Cbar);
double Ciede2000RC(double Cpbar);
double Ciede2000SL(double Lbar);
constexpr double Ciede2000SC(double Cpbar) { return 1 + 0.045 * Cpbar; }
constexpr double Ciede2000SH(double Cpbar, double T) { return 1 + 0.015 * Cpbar * T; }
double Ciede2000RotationDegrees(double hbar);
// A lower bound of CIEDE2000 that skips only the hue angles: whether it, squared, stays within
// limitSquared. When it does not, Ciede2000(x, y)^2 exceeds limitSquared too, so a search can rule the
// pair out without the full formula. C1 and C2 are the chromas sqrt(a^2 + b^2) of x and y.
bool Ciede2000CloseBoundWithin(const Lab& x, double C1, const Lab& y, double C2, double limitSquared);

// T = 1 - 0.17 cos(..) + 0.24 cos(..) + 0.32 cos(..) - 0.20 cos(..) stays within 1 -+ the sum.
inline constexpr double Ciede2000HueWeightSpread = 0.17 + 0.24 + 0.32 + 0.20;
// dTheta peaks at this hue with this many degrees and falls off as a Gaussian of this width.
inline constexpr double Ciede2000RotationHue = 275, Ciede2000RotationPeak = 30, Ciede2000RotationWidth = 25;

} // namespace tintlore
