#pragma once
// The pictures the window's controls show, named so that the window's declaration and every front
// end can refer to them; how each is drawn is the front end's business.

#include <array>

namespace tintlore {

enum class Glyph { None, Picker, Collapse, Expand, CopyDown, Eraser, Swatches, Flip, Go, Eula, Go16 };

inline constexpr std::array<Glyph, 10> AllGlyphs{
    Glyph::Picker,   Glyph::Collapse, Glyph::Expand, Glyph::CopyDown, Glyph::Eraser,
    Glyph::Swatches, Glyph::Flip,     Glyph::Go,     Glyph::Eula,     Glyph::Go16};

// The image list ToolbarImages: slots of 16 x 16, of which the window shows only these two.
inline constexpr int EulaImageIndex = 56;
inline constexpr int GoImageIndex = 66;

} // namespace tintlore
