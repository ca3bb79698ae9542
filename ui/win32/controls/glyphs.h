#pragma once
// The glyphs of the window's buttons: the same PNG images as the Qt window shows, compiled into the
// program, decoded by our own reader (png_pixels.h) and picked for the DPI (96: 1x, 120: 1.25x,
// 144: 1.5x, 192: 2x; any other DPI the nearest image, scaled to size).

#include "ui/common/glyph.h"
#include "ui/win32/controls/control.h"

#include <uxtheme.h>
#include <windows.h>

#include <memory>

namespace tintlore::win32 {

struct EmbeddedPng {
    const unsigned char* data;
    unsigned size;
};
inline constexpr int GlyphScaleCount = static_cast<int>(GlyphScales.size());
// Slot s of Glyphs at scale i of GlyphScales: EmbeddedGlyphs[s * GlyphScaleCount + i].
extern const EmbeddedPng EmbeddedGlyphs[Glyphs.size() * GlyphScales.size()];

// The image drawn at `dpi`, an index into GlyphScales: 0 for 1x, 1 for 1.25x, 2 for 1.5x, 3 for 2x.
int GlyphScaleFor(UINT dpi);

class GlyphImage {
public:
    GlyphImage() = default;
    GlyphImage(Glyph glyph, UINT dpi); // null for Glyph::None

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

// A button that shows a glyph on a face drawn with a theme class (`themeClass`, "BUTTON" or
// "TOOLBAR"), never takes the focus, and follows theme and DPI changes.
class GlyphButton : public ButtonControl {
public:
    ~GlyphButton() override;
    void setDpi(UINT dpi, HFONT font) override;

protected:
    GlyphButton(Glyph glyph, const wchar_t* themeClass) : glyphName_(glyph), themeClass_(themeClass) {}
    // Creates the window, then loads the glyph and opens the theme.
    void createButton(const ControlArgs& args, const wchar_t* windowClass);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    const GlyphImage& glyph() const { return glyph_; }
    HTHEME theme() const { return theme_; }

private:
    Glyph glyphName_;
    const wchar_t* themeClass_;
    GlyphImage glyph_;
    HTHEME theme_ = nullptr;
};

} // namespace tintlore::win32
