/*
 * Draws a push button by hand and turns key presses into clicks. handleMessage adds focus on a
 * mouse press and the handling of Space and Enter, then passes what it does not use to
 * ButtonControl; paint reads the inherited pressed state to choose between the raised and the
 * sunken bevel. The glyph image is made for one DPI, so it is loaded once the window exists and
 * again in setDpi.
 */
#include "ui/win32/controls/gradient_button.h"

#include "ui/win32/controls/faces.h"

namespace tintlore::win32 {

GradientButton::GradientButton(const GradientButtonArgs& args)
    : glyphName_(args.glyph), colours_(GradientColoursFor(args.top, args.bottom)) {
    create(args, L"TintloreGradientButton", WS_TABSTOP);
    glyph_ = GlyphImage(glyphName_, dpi());
}

void GradientButton::setDpi(UINT dpi, HFONT font) {
    ButtonControl::setDpi(dpi, font);
    glyph_ = GlyphImage(glyphName_, dpi);
}

LRESULT GradientButton::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(hwnd()); // a click focuses it, as a tab stop
        break;
    case WM_GETDLGCODE: {
        // Enter and Space are ours (the dialog manager would turn Enter into a default-button command).
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg && (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP || msg->message == WM_CHAR) &&
            (msg->wParam == VK_RETURN || msg->wParam == VK_SPACE || msg->wParam == L'\r' ||
             msg->wParam == L' '))
            return DLGC_WANTMESSAGE;
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            // Bit 30 of lParam is set when the key was already down, so holding Enter clicks once,
            // on the first press.
            if (!(lParam & (1 << 30))) click(); // not on auto-repeat
            return 0;
        }
        if (wParam == VK_SPACE) {
            // Space presses the button and its release clicks, as in a system button; the flag
            // makes the repeats of a held key do nothing.
            if (!spaceHeld_) {
                spaceHeld_ = true;
                setKeyHeld(true);
            }
            return 0;
        }
        break;
    case WM_KEYUP:
        if (wParam == VK_SPACE && spaceHeld_) {
            spaceHeld_ = false;
            setKeyHeld(false);
            click();
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L'\r' || wParam == L' ') return 0;
        break;
    case WM_KILLFOCUS:
        // Focus lost with Space still down lets the button up without a click, since the key's
        // release will go to another window.
        if (spaceHeld_) {
            spaceHeld_ = false;
            setKeyHeld(false);
        }
        break;
    default: break;
    }
    return ButtonControl::handleMessage(message, wParam, lParam);
}

void GradientButton::paint(HDC dc, const RECT& client) {
    PaintParentBackground(hwnd(), dc, client);
    const int w = client.right, h = client.bottom;
    const int bevel = Scale(Bevel, dpi());
    const int radius = 2 * bevel;
    // The region leaves out its right and bottom edge, hence the extra pixel, and takes the corner
    // ellipse by its diameter: a bevel of 1 gives radius 2 and an ellipse of 4 by 4.
    HRGN shape = CreateRoundRectRgn(0, 0, w + 1, h + 1, 2 * radius, 2 * radius);
    SelectClipRgn(dc, shape);
    FillVerticalGradient(dc, client, ToColorRef(colours_.faceTop), ToColorRef(colours_.faceBottom));

    // The bevel ring inside the outline: light upper-left and dark lower-right, swapped while pressed.
    const bool sunken = isPressed();
    const COLORREF light = ToColorRef(colours_.light), dark = ToColorRef(colours_.dark);
    const COLORREF upperLeft = sunken ? dark : light;
    const COLORREF lowerRight = sunken ? light : dark;
    for (int i = 1; i <= bevel; ++i) {
        const int inset = radius / 2 + i;
        FillSolid(dc, {inset, i, w - inset, i + 1}, upperLeft);          // top
        FillSolid(dc, {i, inset, i + 1, h - inset}, upperLeft);          // left
        FillSolid(dc, {inset, h - i - 1, w - inset, h - i}, lowerRight); // bottom
        FillSolid(dc, {w - i - 1, inset, w - i, h - inset}, lowerRight); // right
    }
    // The DC held only a copy of the region, so shape is still ours to frame with and must be
    // deleted here.
    SelectClipRgn(dc, nullptr);
    HBRUSH outline = CreateSolidBrush(ToColorRef(colours_.outline));
    FrameRgn(dc, shape, outline, 1, 1);
    DeleteObject(outline);
    DeleteObject(shape);

    const SIZE size = glyph_.size();
    glyph_.draw(dc, (w - size.cx) / 2, Scale(GradientGlyphTop, dpi()));
}

} // namespace tintlore::win32
