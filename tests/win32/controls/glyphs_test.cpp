// The glyph images: which one a DPI picks, the size it is drawn at, and that its pixels and
// transparency come through as the PNG has them.

#include "ui/win32/controls/glyphs.h"

#include <wincodec.h>

#include <gtest/gtest.h>

#include <vector>

#include "ui/win32/controls/png_pixels.h"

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
        Glyph name;
        int size96;
    };
    for (const Case c :
         {Case{Glyph::Collapse, 16}, Case{Glyph::CopyDown, 16}, Case{Glyph::Eraser, 22},
          Case{Glyph::Eula, 16}, Case{Glyph::Expand, 16}, Case{Glyph::Flip, 24}, Case{Glyph::Go16, 16},
          Case{Glyph::Go, 20}, Case{Glyph::Picker, 24}, Case{Glyph::Swatches, 32}})
        for (UINT dpi : {96u, 120u, 144u, 192u, 240u}) {
            const GlyphImage glyph(c.name, dpi);
            ASSERT_FALSE(glyph.isNull()) << static_cast<int>(c.name) << " at " << dpi;
            EXPECT_EQ(glyph.size().cx, MulDiv(c.size96, static_cast<int>(dpi), 96));
            EXPECT_EQ(glyph.size().cy, MulDiv(c.size96, static_cast<int>(dpi), 96));
        }
}

// Draws a glyph onto a ground colour and reads one pixel back.
COLORREF DrawnPixel(Glyph name, COLORREF ground, int x, int y) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 64, 64);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(ground);
    RECT all{0, 0, 64, 64};
    FillRect(dc, &all, brush);
    GlyphImage(name, 96).draw(dc, 0, 0);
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
    EXPECT_EQ(DrawnPixel(Glyph::Go, RGB(255, 0, 255), 0, 0), RGB(0xDC, 0xEB, 0xFA));
    EXPECT_TRUE(GlyphImage(Glyph::None, 96).isNull());
    // The copy-down arrow's corner is transparent.
    EXPECT_EQ(DrawnPixel(Glyph::CopyDown, RGB(0xD5, 0xE4, 0xF2), 0, 15), RGB(0xD5, 0xE4, 0xF2));
}

// WIC's reading of a PNG as premultiplied BGRA: what the glyphs were drawn from before they had a
// decoder of their own.
std::vector<std::uint8_t> WicPixels(const EmbeddedPng& png, UINT& width, UINT& height) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IWICImagingFactory* factory = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    std::vector<std::uint8_t> pixels;
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))) &&
        SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromMemory(const_cast<BYTE*>(png.data), png.size)) &&
        SUCCEEDED(
            factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone,
                                        nullptr, 0, WICBitmapPaletteTypeCustom)) &&
        SUCCEEDED(converter->GetSize(&width, &height))) {
        pixels.resize(std::size_t{width} * height * 4);
        if (FAILED(
                converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(pixels.size()), pixels.data())))
            pixels.clear();
    }
    for (IUnknown* object : std::initializer_list<IUnknown*>{converter, frame, decoder, stream, factory})
        if (object) object->Release();
    return pixels;
}

TEST(Glyphs, OurDecoderGivesEveryImageThePixelsWicGives) {
    for (std::size_t i = 0; i < std::size(EmbeddedGlyphs); ++i) {
        UINT width = 0, height = 0;
        const std::vector<std::uint8_t> wic = WicPixels(EmbeddedGlyphs[i], width, height);
        ASSERT_FALSE(wic.empty()) << i;
        const PngPixels ours = DecodePng(EmbeddedGlyphs[i].data, EmbeddedGlyphs[i].size);
        EXPECT_EQ(ours.width, static_cast<int>(width)) << i;
        EXPECT_EQ(ours.height, static_cast<int>(height)) << i;
        EXPECT_TRUE(ours.bgra == wic) << "image " << i;
    }
}

TEST(Glyphs, ABrokenPngDecodesToNothing) {
    const EmbeddedPng& png = EmbeddedGlyphs[0];
    const std::vector<std::uint8_t> file(png.data, png.data + png.size);
    // Not a PNG signature; cut inside the image data; a colour type we do not read (palette).
    std::vector<std::uint8_t> damaged = file;
    damaged[1] = 'Q';
    std::vector<std::uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(file.size() / 2));
    std::vector<std::uint8_t> palette = file;
    palette[8 + 8 + 9] = 3; // IHDR's colour type
    for (const auto* bytes : {&damaged, &cut, &palette})
        EXPECT_EQ(DecodePng(bytes->data(), bytes->size()).width, 0);
    EXPECT_EQ(DecodePng(file.data(), file.size()).width, 16);
}

} // namespace
} // namespace tintlore::win32
