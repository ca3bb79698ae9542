#include "ui/win32/controls/glow_button.h"

#include "ui/win32/controls/faces.h"

#include <algorithm>

namespace tintlore::win32 {

namespace {

constexpr UINT_PTR FadeTimer = 1;
constexpr UINT FadeTickMs = 15;

GlowColours Blend(const GlowColours& a, const GlowColours& b, double t) {
    return {BlendColour(a.upperTop, b.upperTop, t),       BlendColour(a.upperMiddle, b.upperMiddle, t),
            BlendColour(a.lowerMiddle, b.lowerMiddle, t), BlendColour(a.lowerBottom, b.lowerBottom, t),
            BlendColour(a.border, b.border, t),           BlendColour(a.caption, b.caption, t)};
}

} // namespace

GlowButton::GlowButton(const GlowButtonArgs& args) : pictureName_(args.picture) {
    from_ = to_ = NormalColours();
    create(args, L"TintloreGlowButton", 0);
    rebuild();
}

GlowColours GlowButton::NormalColours() {
    return {Rgb(0xC8DBEE), Rgb(0xF2F2F2), Rgb(0xC0D4ED),
            Rgb(0xF2F2F2), Rgb(0x9BB9E0), GetSysColor(COLOR_BTNTEXT)};
}

GlowColours GlowButton::HotColours() {
    return {Rgb(0xFFFDEB), Rgb(0xFFECAC), Rgb(0xFFDA59), Rgb(0xFFE9A4), Rgb(0xDBCE99), Rgb(0x252423)};
}

GlowColours GlowButton::DownColours() {
    return {Rgb(0xF1AF76), Rgb(0xF39041), Rgb(0xF1720E), Rgb(0xFD9F4C), Rgb(0x7B6645), Rgb(0x252423)};
}

GlowColours GlowButton::targetColours() const {
    if (isPressed()) return DownColours();
    if (isHot()) return HotColours();
    return NormalColours();
}

GlowColours GlowButton::currentColours() const {
    if (!fading_) return to_;
    return Blend(from_, to_, static_cast<double>(GetTickCount64() - fadeStart_) / FadeMs);
}

void GlowButton::stateChanged() {
    const GlowColours target = targetColours();
    if (target != to_) {
        from_ = currentColours(); // a fade cut short goes on from where it stands
        to_ = target;
        fadeStart_ = GetTickCount64();
        fading_ = true;
        SetTimer(hwnd(), FadeTimer, FadeTickMs, nullptr);
    }
    invalidate();
}

void GlowButton::setDpi(UINT dpi, HFONT font) {
    ButtonControl::setDpi(dpi, font);
    rebuild();
}

void GlowButton::rebuild() {
    if (pictureName_) picture_ = Glyph(*pictureName_, dpi());
    // Captions are drawn in Segoe UI at the height of the button's font.
    captionFont_.reset(CreateFontWithHeightOf(font(), L"Segoe UI"));
    invalidate();
}

LRESULT GlowButton::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == FadeTimer) {
            if (GetTickCount64() - fadeStart_ >= FadeMs) {
                fading_ = false;
                KillTimer(hwnd(), FadeTimer);
            }
            invalidate();
            return 0;
        }
        break;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_SETTEXT: {
        const LRESULT result = ButtonControl::handleMessage(message, wParam, lParam);
        invalidate();
        return result;
    }
    case WM_SETFONT:
        ButtonControl::handleMessage(message, wParam, lParam);
        rebuild();
        return 0;
    default: break;
    }
    return ButtonControl::handleMessage(message, wParam, lParam);
}

void GlowButton::paint(HDC dc, const RECT& client) {
    PaintParentBackground(hwnd(), dc, client);
    const GlowColours c = currentColours();
    const int w = client.right, h = client.bottom;
    const int diameter = 2 * Scale(CornerRadius, dpi());
    HRGN shape = CreateRoundRectRgn(0, 0, w + 1, h + 1, diameter, diameter);
    SelectClipRgn(dc, shape);
    const int middle = h / 2;
    FillVerticalGradient(dc, {0, 0, w, middle}, c.upperTop, c.upperMiddle);
    FillVerticalGradient(dc, {0, middle, w, h}, c.lowerMiddle, c.lowerBottom);
    SelectClipRgn(dc, nullptr);
    HBRUSH border = CreateSolidBrush(c.border);
    FrameRgn(dc, shape, border, 1, 1);
    DeleteObject(border);
    DeleteObject(shape);

    // Picture and caption side by side, centred as one group.
    wchar_t text[256] = {};
    const int length = GetWindowTextW(hwnd(), text, 256);
    HGDIOBJ oldFont = SelectObject(dc, captionFont_.get());
    SIZE textSize{};
    if (length > 0) GetTextExtentPoint32W(dc, text, length, &textSize);
    const SIZE pictureSize = picture_.size();
    const int gap = (!picture_.isNull() && length > 0) ? Scale(PictureGap, dpi()) : 0;
    int x = (w - (pictureSize.cx + gap + textSize.cx)) / 2;
    if (!picture_.isNull()) {
        picture_.draw(dc, x, (h - pictureSize.cy) / 2);
        x += pictureSize.cx + gap;
    }
    if (length > 0) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, c.caption);
        TextOutW(dc, x, (h - textSize.cy) / 2, text, length);
    }
    SelectObject(dc, oldFont);
}

} // namespace tintlore::win32
