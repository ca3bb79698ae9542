#pragma once
// The pictures the window's controls show, named so that the window's declaration and every front
// end can refer to them, and the one table of their files: the Qt window draws them from it, the
// Win32 window finds its embedded images by it, and the Win32 build embeds the files it lists (its
// script reads the file names and the scales below from this header, so each stays one entry).

#include <array>
#include <cstddef>
#include <string_view>

namespace tintlore {

enum class Glyph { None, Picker, Collapse, Expand, CopyDown, Eraser, Swatches, Flip, Go, Eula, Go16 };

struct GlyphFile {
    Glyph glyph;
    // The stem of resources/glyphs/<file>.svg and of its images png/<file>@<scale>x.png.
    std::string_view file;
    int size;       // width and height at 96 DPI
    bool alpha;     // drawn on a transparent ground (false: the picture paints its own ground)
    int imageIndex; // its slot in the image list ToolbarImages (16 x 16), or -1
};

// Every glyph, in the order of their files' names, which is the order of the embedded images.
inline constexpr std::array<GlyphFile, 10> Glyphs{{
    {Glyph::Collapse, "collapse", 16, true, -1},
    {Glyph::CopyDown, "copydown", 16, true, -1},
    {Glyph::Eraser, "eraser", 22, true, -1},
    {Glyph::Eula, "eula", 16, true, 56},
    {Glyph::Expand, "expand", 16, true, -1},
    {Glyph::Flip, "flip", 24, true, -1},
    {Glyph::Go16, "go16", 16, true, 66},
    {Glyph::Go, "go", 20, false, -1},
    {Glyph::Picker, "jcpicker", 24, true, -1},
    {Glyph::Swatches, "swatches", 32, true, -1},
}};

// The scales every glyph comes ready made at (96, 120, 144 and 192 DPI), written as in its images'
// file names.
inline constexpr std::array<double, 4> GlyphScales{1, 1.25, 1.5, 2};

// Where `glyph` stands in Glyphs; Glyphs.size() for Glyph::None.
constexpr std::size_t GlyphSlot(Glyph glyph) {
    std::size_t slot = 0;
    while (slot < Glyphs.size() && Glyphs[slot].glyph != glyph) ++slot;
    return slot;
}

// The glyph in slot `index` of ToolbarImages; Glyph::None for a slot the window never shows.
constexpr Glyph GlyphAtImageIndex(int index) {
    for (const GlyphFile& file : Glyphs)
        if (index >= 0 && file.imageIndex == index) return file.glyph;
    return Glyph::None;
}

// The slots of ToolbarImages that the window shows.
inline constexpr int EulaImageIndex = Glyphs[GlyphSlot(Glyph::Eula)].imageIndex;
inline constexpr int GoImageIndex = Glyphs[GlyphSlot(Glyph::Go16)].imageIndex;

} // namespace tintlore
