/*
 * Picks, decodes and draws the embedded glyph images, and gives glyph buttons their image and
 * theme handle. A GlyphImage chooses the image made for the scale nearest its DPI, shares the
 * decoded bitmap with others of the same glyph and scale, and keeps its own drawn size. An image
 * that cannot be had leaves the object empty, and drawing it does nothing.
 */
#include "ui/win32/controls/glyphs.h"

#include "ui/win32/controls/control.h"
#include "ui/win32/controls/png_pixels.h"

#include <array>
#include <cmath>
#include <cstring>

namespace tintlore::win32 {

// A decoded image: a 32-bit premultiplied top-down DIB section, shared by every glyph made from it.
struct GlyphImage::Image {
    HBITMAP bitmap = nullptr;
    SIZE pixels{};
    ~Image() {
        if (bitmap) DeleteObject(bitmap);
    }
};

int GlyphScaleFor(UINT dpi) {
    // A DPI of 0 counts as 96. The comparison below is strict, so on a tie the lower index stays.
    const double factor = (dpi ? dpi : 96) / 96.0;
    int best = 0;
    for (int i = 1; i < GlyphScaleCount; ++i)
        if (std::abs(GlyphScales[i] - factor) < std::abs(GlyphScales[best] - factor)) best = i;
    return best;
}

namespace {

std::shared_ptr<const GlyphImage::Image> Decode(const EmbeddedPng& png);

} // namespace

GlyphImage::GlyphImage(Glyph glyph, UINT dpi) {
    scale_ = GlyphScaleFor(dpi);
    const std::size_t slot = GlyphSlot(glyph);
    if (slot >= Glyphs.size()) return;
    // The table holds all scales of one glyph in a row: with four scales, slot 2 at scale 1 is
    // entry 9.
    const std::size_t index = slot * GlyphScales.size() + static_cast<std::size_t>(scale_);
    // Each image is decoded once per run; buttons at one DPI share it.
    static std::array<std::weak_ptr<const Image>, std::size(EmbeddedGlyphs)> cache;
    // The weak entry does not keep an image alive; after its last user is gone, the next request
    // decodes it again.
    image_ = cache[index].lock();
    if (!image_) {
        image_ = Decode(EmbeddedGlyphs[index]);
        cache[index] = image_;
    }
    if (!image_) return;
    // The 1x size scaled to the DPI; equal to the image's own size at the four DPIs it is made for.
    const double base = 96.0 * GlyphScales[scale_];
    // A 24 pixel image made for scale 1.5 has a base of 144, so at 168 DPI it is drawn 28 pixels
    // wide.
    const UINT d = dpi ? dpi : 96;
    size_ = {static_cast<LONG>(std::lround(image_->pixels.cx * d / base)),
             static_cast<LONG>(std::lround(image_->pixels.cy * d / base))};
}

void GlyphImage::draw(HDC dc, int x, int y) const {
    if (!image_) return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, image_->bitmap);
    // The pixels carry their own premultiplied alpha; the constant 255 adds no further fading.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, x, y, size_.cx, size_.cy, source, 0, 0, image_->pixels.cx, image_->pixels.cy, blend);
    // The bitmap is shared and can be selected into only one device context at a time, so it has
    // to be released here.
    SelectObject(source, old);
    DeleteDC(source);
}

void GlyphImage::drawCentred(HDC dc, const RECT& rect) const {
    draw(dc, rect.left + (rect.right - rect.left - size_.cx) / 2,
         rect.top + (rect.bottom - rect.top - size_.cy) / 2);
}

namespace {

std::shared_ptr<const GlyphImage::Image> Decode(const EmbeddedPng& png) {
    const PngPixels decoded = DecodePng(png.data, png.size);
    // A width of 0 means there is no picture; the null result leaves the GlyphImage empty.
    if (decoded.width == 0) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = decoded.width;
    // The negative height makes the rows run from the top down, so the decoded pixels can be
    // copied in one block. Rows of 32-bit pixels need no padding.
    info.bmiHeader.biHeight = -decoded.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    auto image = std::make_shared<GlyphImage::Image>();
    image->bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!image->bitmap) return nullptr;
    std::memcpy(bits, decoded.bgra.data(), decoded.bgra.size());
    image->pixels = {decoded.width, decoded.height};
    return image;
}

} // namespace

GlyphButton::~GlyphButton() {
    if (theme_) CloseThemeData(theme_);
}

void GlyphButton::createButton(const ControlArgs& args, const wchar_t* windowClass) {
    // The window has to exist first, because the theme is opened for its handle. With visual
    // styles off that handle is null, and the kinds draw without a theme.
    create(args, windowClass, 0);
    glyph_ = GlyphImage(glyphName_, dpi());
    theme_ = OpenThemeData(hwnd(), themeClass_);
}

void GlyphButton::setDpi(UINT dpi, HFONT font) {
    ButtonControl::setDpi(dpi, font);
    glyph_ = GlyphImage(glyphName_, dpi);
}

LRESULT GlyphButton::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_THEMECHANGED:
        // A handle from before the theme change is out of date, so it is closed and opened anew
        // before the repaint uses it.
        if (theme_) CloseThemeData(theme_);
        theme_ = OpenThemeData(hwnd(), themeClass_);
        invalidate();
        return 0;
    default: return ButtonControl::handleMessage(message, wParam, lParam);
    }
}

} // namespace tintlore::win32
