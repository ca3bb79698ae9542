#pragma once
// The glyphs of the window's buttons: the same PNG images as the Qt window shows, compiled into the
// program, decoded with WIC and picked for the DPI (96: 1x, 120: 1.25x, 144: 1.5x, 192: 2x; any other
// DPI the nearest image, scaled to size).

#include <windows.h>

#include <memory>

namespace tintlore::win32 {

// In the order of embed_glyphs.cmake.
enum class GlyphName { Collapse, CopyDown, Eraser, Eula, Expand, Flip, Go16, Go, JcPicker, Swatches };

struct EmbeddedPng {
    const unsigned char* data;
    unsigned size;
};
inline constexpr int GlyphScaleCount = 4;
extern const EmbeddedPng EmbeddedGlyphs[10 * GlyphScaleCount];

// The image drawn at `dpi`: 0 for 1x, 1 for 1.25x, 2 for 1.5x, 3 for 2x.
int GlyphScaleFor(UINT dpi);

class Glyph {
public:
    Glyph() = default;
    Glyph(GlyphName name, UINT dpi);

    bool isNull() const { return !image_; }
    // Size on screen at the DPI it was made for.
    SIZE size() const { return size_; }
    int scaleIndex() const { return scale_; }
    // Blends the glyph in with its own alpha, its top-left corner at x, y.
    void draw(HDC dc, int x, int y) const;
    void drawCentred(HDC dc, const RECT& rect) const;

    struct Image; // the decoded pixels, shared

private:
    std::shared_ptr<const Image> image_;
    SIZE size_{};
    int scale_ = 0;
};

} // namespace tintlore::win32
