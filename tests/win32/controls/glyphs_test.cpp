// The glyph images: which one a DPI picks, the size it is drawn at, and that its pixels and
// transparency come through as the PNG has them.

#include "ui/win32/controls/glyphs.h"

#include <gtest/gtest.h>

namespace tintlore::win32 {
namespace {

TEST(Glyphs, EachDpiPicksTheNearestImage) {
    struct Case {
        UINT dpi;
        int scale;
    };
    for (const Case c : {Case{96, 0}, Case{120, 1}, Case{144, 2}, Case{192, 3}, Case{72, 0}, Case{110, 1},
                         Case{130, 1}, Case{160, 2}, Case{240, 3}, Case{0, 0}})
        EXPECT_EQ(GlyphScaleFor(c.dpi), c.scale) << c.dpi;
}

TEST(Glyphs, EveryImageDecodesAtItsSizeForTheDpi) {
    struct Case {
        GlyphName name;
        int size96;
    };
    for (const Case c : {Case{GlyphName::Collapse, 16}, Case{GlyphName::CopyDown, 16},
                         Case{GlyphName::Eraser, 22}, Case{GlyphName::Eula, 16}, Case{GlyphName::Expand, 16},
                         Case{GlyphName::Flip, 24}, Case{GlyphName::Go16, 16}, Case{GlyphName::Go, 20},
                         Case{GlyphName::JcPicker, 24}, Case{GlyphName::Swatches, 32}})
        for (UINT dpi : {96u, 120u, 144u, 192u, 240u}) {
            const Glyph glyph(c.name, dpi);
            ASSERT_FALSE(glyph.isNull()) << static_cast<int>(c.name) << " at " << dpi;
            EXPECT_EQ(glyph.size().cx, MulDiv(c.size96, static_cast<int>(dpi), 96));
            EXPECT_EQ(glyph.size().cy, MulDiv(c.size96, static_cast<int>(dpi), 96));
        }
}

// Draws a glyph onto a ground colour and reads one pixel back.
COLORREF DrawnPixel(GlyphName name, COLORREF ground, int x, int y) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 64, 64);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(ground);
    RECT all{0, 0, 64, 64};
    FillRect(dc, &all, brush);
    Glyph(name, 96).draw(dc, 0, 0);
    const COLORREF pixel = GetPixel(dc, x, y);
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixel;
}

TEST(Glyphs, OpaqueImagesKeepTheirPixelsAndTransparentOnesShowTheGround) {
    // The GO picture is drawn opaque: its pale-blue ground in the corner.
    EXPECT_EQ(DrawnPixel(GlyphName::Go, RGB(255, 0, 255), 0, 0), RGB(0xDC, 0xEB, 0xFA));
    // The copy-down arrow's corner is transparent.
    EXPECT_EQ(DrawnPixel(GlyphName::CopyDown, RGB(0xD5, 0xE4, 0xF2), 0, 15), RGB(0xD5, 0xE4, 0xF2));
}

} // namespace
} // namespace tintlore::win32
