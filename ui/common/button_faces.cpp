/*
 * Works out button colours as plain values and draws nothing. Mouse input becomes a state, the
 * state picks a colour set, and a fade mixes two such sets by elapsed time. No state is kept here
 * between calls: the caller holds the fade and supplies the clock.
 */
#include "ui/common/button_faces.h"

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
    // Held is tested first, so a press shows Down whatever mouseOver says.
    if (leftButtonHeld) return GlowState::Down;
    return mouseOver ? GlowState::Hot : GlowState::Normal;
}

GlowColours BlendGlow(const GlowColours& a, const GlowColours& b, double t) {
    // Both ends return a whole set, so a time before the start or past the end doesn't
    // extrapolate.
    if (t >= 1.0) return b;
    if (t <= 0.0) return a;
    return {BlendColour(a.upperTop, b.upperTop, t),       BlendColour(a.upperMiddle, b.upperMiddle, t),
            BlendColour(a.lowerMiddle, b.lowerMiddle, t), BlendColour(a.lowerBottom, b.lowerBottom, t),
            BlendColour(a.border, b.border, t),           BlendColour(a.caption, b.caption, t)};
}

GlowColours GlowFade::at(long long nowMs) const {
    // The cast keeps the fraction: 50 ms into a 100 ms fade gives 0.5, where integer division
    // would give 0.
    return BlendGlow(from, to, static_cast<double>(nowMs - startMs) / GlowFadeMs);
}

GradientColours GradientColoursFor(TColor faceTop, TColor faceBottom) {
    return {faceTop, faceBottom, Lighter(faceTop, 125), Darker(faceBottom, 130), Darker(faceBottom, 170)};
}

} // namespace tintlore
