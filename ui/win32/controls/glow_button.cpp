/*
 * Paints a rounded gradient button whose colours fade from one state to the next. A change of hot
 * or pressed sets a new target and starts a timer; each tick only asks for a repaint, and paint
 * works out the blend from the clock. Late or merged ticks therefore make the fade coarser, not
 * longer. Once the fade is over the timer stops and the target colours stay.
 */
#include "ui/win32/controls/glow_button.h"

#include "ui/win32/controls/faces.h"

namespace tintlore::win32 {

namespace {

constexpr UINT_PTR FadeTimer = 1;
constexpr UINT FadeTickMs = 15;

long long NowMs() { return static_cast<long long>(GetTickCount64()); }

} // namespace

GlowButton::GlowButton(const GlowButtonArgs& args) : pictureName_(args.picture) {
    // Both ends are set before the window exists, so the first paint already has colours and no
    // fade runs at the start.
    fade_.from = fade_.to = ColoursFor(GlowState::Normal);
    create(args, L"TintloreGlowButton", 0);
    rebuild();
}

GlowColours GlowButton::ColoursFor(GlowState state) {
    return GlowColoursFor(state, FromColorRef(GetSysColor(COLOR_BTNTEXT)));
}

GlowColours GlowButton::targetColours() const { return ColoursFor(GlowStateFor(isHot(), isPressed())); }

GlowColours GlowButton::currentColours() const { return fading_ ? fade_.at(NowMs()) : fade_.to; }

void GlowButton::stateChanged() {
    const GlowColours target = targetColours();
    // Compared with the target, not with the colours on show, so a repeated change to the same
    // state does not restart a running fade.
    if (target != fade_.to) {
        fade_ = {currentColours(), target, NowMs()}; // a fade cut short goes on from where it stands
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
    picture_ = GlyphImage(pictureName_, dpi());
    invalidate();
}

LRESULT GlowButton::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == FadeTimer) {
            if (fade_.finishedAt(NowMs())) {
                fading_ = false;
                KillTimer(hwnd(), FadeTimer);
            }
            // Also needed on the last tick: with fading_ cleared, this repaint shows the exact
            // target colours.
            invalidate();
            return 0;
        }
        break;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_SETTEXT: {
        // The window has to store the new caption first, because paint reads it back from there.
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
    // The region call takes the full width and height of the corner ellipse, hence twice the
    // radius.
    const int diameter = 2 * Scale(GlowCornerRadius, dpi());
    // A region leaves out its right and bottom edge; the extra pixel lets the shape reach the last
    // column and row.
    HRGN shape = CreateRoundRectRgn(0, 0, w + 1, h + 1, diameter, diameter);
    SelectClipRgn(dc, shape);
    const int middle = h / 2;
    FillVerticalGradient(dc, {0, 0, w, middle}, ToColorRef(c.upperTop), ToColorRef(c.upperMiddle));
    FillVerticalGradient(dc, {0, middle, w, h}, ToColorRef(c.lowerMiddle), ToColorRef(c.lowerBottom));
    // Selecting a clip region copies it, so `shape` is still ours to frame here and to delete
    // below.
    SelectClipRgn(dc, nullptr);
    HBRUSH border = CreateSolidBrush(ToColorRef(c.border));
    FrameRgn(dc, shape, border, 1, 1);
    DeleteObject(border);
    DeleteObject(shape);

    // Picture and caption side by side, centred as one group.
    wchar_t text[256] = {};
    const int length = GetWindowTextW(hwnd(), text, 256);
    // The caption in the button's own font, which the window declares.
    HGDIOBJ oldFont = SelectObject(dc, font() ? font() : GetStockObject(DEFAULT_GUI_FONT));
    SIZE textSize{};
    if (length > 0) GetTextExtentPoint32W(dc, text, length, &textSize);
    const SIZE pictureSize = picture_.size();
    const int gap = (!picture_.isNull() && length > 0) ? Scale(GlowPictureGap, dpi()) : 0;
    // With w = 100, a picture of 16, a gap of 2 and a caption of 40, the group is 58 wide: the
    // picture starts at 21 and the caption at 39.
    int x = (w - (pictureSize.cx + gap + textSize.cx)) / 2;
    if (!picture_.isNull()) {
        picture_.draw(dc, x, (h - pictureSize.cy) / 2);
        x += pictureSize.cx + gap;
    }
    if (length > 0) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ToColorRef(c.caption));
        TextOutW(dc, x, (h - textSize.cy) / 2, text, length);
    }
    SelectObject(dc, oldFont);
}

} // namespace tintlore::win32
