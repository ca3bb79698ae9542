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

} // namespace tintlore
