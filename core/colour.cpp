/*
 * Derives new colours from ordinary ones: BlendColour mixes two channel by channel, while Lighter
 * and Darker share ScaleValue with inverse factors.
 */
#include "core/colour.h"

#include <algorithm>
#include <cmath>

namespace tintlore {

TColor BlendColour(TColor a, TColor b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    const auto mix = [t](std::uint8_t x, std::uint8_t y) {
        // The subtraction is done in int, so a falling channel works: 200 to 100 at 0.25 gives
        // 175.
        return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
    };
    return FromRgb(mix(RedOf(a), RedOf(b)), mix(GreenOf(a), GreenOf(b)), mix(BlueOf(a), BlueOf(b)));
}

namespace {

// Scales the colour's HSV value by `factor`, hue kept; a value pushed past full brightness takes
// the excess off the saturation instead.
TColor ScaleValue(TColor c, double factor) {
    const double r = RedOf(c) / 255.0, g = GreenOf(c) / 255.0, b = BlueOf(c) / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    // Black stays black at any factor, and the division below needs a nonzero high.
    if (high <= 0) return c;
    double saturation = (high - low) / high;
    double value = high * factor;
    if (value > 1) {
        // Pure red at 125 percent: saturation drops from 1 to 0.75, so green and blue rise to 64.
        saturation = std::max(0.0, saturation - (value - 1));
        value = 1;
    }
    const auto channel = [&](double x) {
        // Greys take share 0, avoiding 0/0.
        const double share = high > low ? (high - x) / (high - low) : 0;
        return static_cast<std::uint8_t>(std::lround(255 * value * (1 - saturation * share)));
    };
    return FromRgb(channel(r), channel(g), channel(b));
}

} // namespace

TColor Lighter(TColor c, int percent) { return ScaleValue(c, percent / 100.0); }
TColor Darker(TColor c, int percent) { return ScaleValue(c, 100.0 / percent); }

} // namespace tintlore
