#pragma once
// Decodes the glyph PNGs compiled into the program without COM and WIC, whose start-up costs more than
// all the glyphs take to decode: 8-bit RGB or RGBA, not interlaced (what resources/tools writes).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tintlore::win32 {

struct PngPixels {
    int width = 0;
    int height = 0;
    // Rows top to bottom, 4 bytes a pixel: blue, green, red premultiplied by alpha (rounded as WIC
    // rounds), alpha.
    std::vector<std::uint8_t> bgra;
};

// Empty (width 0) for a broken file or one of another kind.
PngPixels DecodePng(const std::uint8_t* data, std::size_t size);

} // namespace tintlore::win32
