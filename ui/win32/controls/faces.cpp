/*
 * Turns colour values into ones GDI paints with, and fills areas for the controls that draw
 * themselves. Nothing is kept between calls. A transparent control paints its parent's background
 * first, then its own face on top.
 */
#include "ui/win32/controls/faces.h"

#include <uxtheme.h>

#include <algorithm>
#include <cmath>

namespace tintlore {

COLORREF ToColorRef(TColor color) {
    switch (KindOf(color)) {
    case ColourKind::None:
    case ColourKind::Default: return GetSysColor(COLOR_BTNFACE);
    case ColourKind::System: return GetSysColor(SystemColourIndex(color));
    case ColourKind::Rgb:
    case ColourKind::Other: break;
    }
    // The mask drops the high byte, which GDI would otherwise read as a colour type: 0x02112233
    // paints as 0x00112233.
    return static_cast<COLORREF>(AsUnsigned(color) & 0x00FFFFFF);
}

} // namespace tintlore

namespace tintlore::win32 {

void FillVerticalGradient(HDC dc, const RECT& rect, COLORREF top, COLORREF bottom) {
    if (rect.bottom <= rect.top || rect.right <= rect.left) return;
    // Two opposite corners describe the rectangle. Channels are 16 bits wide here, so 0x80 becomes
    // 0x8000.
    TRIVERTEX vertices[2] = {
        {rect.left, rect.top, static_cast<COLOR16>(GetRValue(top) << 8),
         static_cast<COLOR16>(GetGValue(top) << 8), static_cast<COLOR16>(GetBValue(top) << 8), 0xFF00},
        {rect.right, rect.bottom, static_cast<COLOR16>(GetRValue(bottom) << 8),
         static_cast<COLOR16>(GetGValue(bottom) << 8), static_cast<COLOR16>(GetBValue(bottom) << 8), 0xFF00}};
    GRADIENT_RECT span{0, 1};
    GradientFill(dc, vertices, 2, &span, 1, GRADIENT_FILL_RECT_V);
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    // An opaque text call without text fills the rectangle in the background colour, so no brush
    // has to be made.
    const COLORREF old = SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

void PaintParentBackground(HWND hwnd, HDC dc, const RECT& rect) {
    // The parent answers WM_ERASEBKGND / WM_PRINTCLIENT with its own colour; where it paints
    // nothing, the button face colour stands in.
    FillSolid(dc, rect, GetSysColor(COLOR_BTNFACE));
    RECT area = rect;
    DrawThemeParentBackground(hwnd, dc, &area);
}

} // namespace tintlore::win32
