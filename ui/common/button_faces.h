#pragma once
// The colours of the drawn button kinds: the glow button's three colour sets and its fade between
// them, and the gradient buttons' face and bevel.

#include "core/colour.h"

namespace tintlore {

// One colour set of a glow button's face: the upper half's gradient (top to middle), the lower
// half's (middle to bottom), the 1-pixel border and the caption.
struct GlowColours {
    TColor upperTop = 0;
    TColor upperMiddle = 0;
    TColor lowerMiddle = 0;
    TColor lowerBottom = 0;
    TColor border = 0;
    TColor caption = 0;
    friend bool operator==(const GlowColours&, const GlowColours&) = default;
};

enum class GlowState { Normal, Hot, Down };

// The set for a state; the normal set's caption is the button font's colour, `normalCaption`.
GlowColours GlowColoursFor(GlowState state, TColor normalCaption);

// The state the button shows: down while the left button is held on it, hot while the mouse is over it.
GlowState GlowStateFor(bool mouseOver, bool leftButtonHeld);

// A change of state fades over this time; a fade cut short goes on from the colours it reached.
inline constexpr int GlowFadeMs = 100;

// Each colour of the set blended (BlendColour) from a's to b's.
GlowColours BlendGlow(const GlowColours& a, const GlowColours& b, double t);

// A fade from one set to another that started at `startMs` on the front end's clock.
struct GlowFade {
    GlowColours from;
    GlowColours to;
    long long startMs = 0;
    GlowColours at(long long nowMs) const;
    bool finishedAt(long long nowMs) const { return nowMs - startMs >= GlowFadeMs; }
};

// A glow button's picture-to-edge margins: a 20 x 20 picture gives the 30 x 28 of GoBtn. A caption
// stands 2 pixels right of the picture.
inline constexpr int GlowHorizontalMargin = 5;
inline constexpr int GlowVerticalMargin = 4;
inline constexpr int GlowPictureGap = 2;
inline constexpr int GlowCornerRadius = 3;

// The gradient buttons' colours: a vertical face gradient, a 1-pixel bevel whose upper-left part is
// the top colour 25 % lighter and lower-right part the bottom colour 30 % darker (swapped while
// pressed), and an outline of the bottom colour 70 % darker (Lighter and Darker).
struct GradientColours {
    TColor faceTop = 0;
    TColor faceBottom = 0;
    TColor light = 0;
    TColor dark = 0;
    TColor outline = 0;
};
GradientColours GradientColoursFor(TColor faceTop, TColor faceBottom);

inline constexpr int GradientGlyphTop = 3; // the glyph's top edge below the button's

} // namespace tintlore
