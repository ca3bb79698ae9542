#include "ui/common/button_faces.h"

#include <algorithm>
#include <cmath>

namespace tintlore {

GlowColours GlowColoursFor(GlowState state, TColor normalCaption) {
    switch (state) {
    case GlowState::Hot:
        return {FromRgb(0xFF, 0xFD, 0xEB), FromRgb(0xFF, 0xEC, 0xAC), FromRgb(0xFF, 0xDA, 0x59),
                FromRgb(0xFF, 0xE9, 0xA4), FromRgb(0xDB, 0xCE, 0x99), FromRgb(0x25, 0x24, 0x23)};
    case GlowState::Down:
        return {FromRgb(0xF1, 0xAF, 0x76), FromRgb(0xF3, 0x90, 0x41), FromRgb(0xF1, 0x72, 0x0E),
                FromRgb(0xFD, 0x9F, 0x4C), FromRgb(0x7B, 0x66, 0x45), FromRgb(0x25, 0x24, 0x23)};
    case GlowState::Normal: break;
    }
    return {FromRgb(0xC8, 0xDB, 0xEE), FromRgb(0xF2, 0xF2, 0xF2), FromRgb(0xC0, 0xD4, 0xED),
            FromRgb(0xF2, 0xF2, 0xF2), FromRgb(0x9B, 0xB9, 0xE0), normalCaption};
}

GlowState GlowStateFor(bool mouseOver, bool leftButtonHeld) {
    if (leftButtonHeld) return GlowState::Down;
    return mouseOver ? GlowState::Hot : GlowState::Normal;
}

TColor BlendColour(TColor a, TColor b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    const auto mix = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
    };
    return FromRgb(mix(RedOf(a), RedOf(b)), mix(GreenOf(a), GreenOf(b)), mix(BlueOf(a), BlueOf(b)));
}

GlowColours BlendGlow(const GlowColours& a, const GlowColours& b, double t) {
    if (t >= 1.0) return b;
    if (t <= 0.0) return a;
    return {BlendColour(a.upperTop, b.upperTop, t),       BlendColour(a.upperMiddle, b.upperMiddle, t),
            BlendColour(a.lowerMiddle, b.lowerMiddle, t), BlendColour(a.lowerBottom, b.lowerBottom, t),
            BlendColour(a.border, b.border, t),           BlendColour(a.caption, b.caption, t)};
}

GlowColours GlowFade::at(long long nowMs) const {
    return BlendGlow(from, to, static_cast<double>(nowMs - startMs) / GlowFadeMs);
}

namespace {

// Scales the colour's HSV value by `factor`, hue kept; a value pushed past full brightness takes
// the excess off the saturation instead, so a light colour lightens toward white.
TColor ScaleValue(TColor c, double factor) {
    const double r = RedOf(c) / 255.0, g = GreenOf(c) / 255.0, b = BlueOf(c) / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    if (high <= 0) return c;
    double saturation = (high - low) / high;
    double value = high * factor;
    if (value > 1) {
        saturation = std::max(0.0, saturation - (value - 1));
        value = 1;
    }
    const auto channel = [&](double x) {
        const double share = high > low ? (high - x) / (high - low) : 0;
        return static_cast<std::uint8_t>(std::lround(255 * value * (1 - saturation * share)));
    };
    return FromRgb(channel(r), channel(g), channel(b));
}

} // namespace

TColor Lighter(TColor c, int percent) { return ScaleValue(c, percent / 100.0); }
TColor Darker(TColor c, int percent) { return ScaleValue(c, 100.0 / percent); }

GradientColours GradientColoursFor(TColor faceTop, TColor faceBottom) {
    return {faceTop, faceBottom, Lighter(faceTop, 125), Darker(faceBottom, 130), Darker(faceBottom, 170)};
}

} // namespace tintlore
