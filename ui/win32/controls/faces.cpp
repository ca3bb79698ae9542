#include "ui/win32/controls/faces.h"

#include <uxtheme.h>

#include <algorithm>
#include <cmath>

namespace tintlore::win32 {

COLORREF BlendColour(COLORREF from, COLORREF to, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto mix = [t](int a, int b) { return static_cast<BYTE>(std::lround(a + (b - a) * t)); };
    return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
               mix(GetBValue(from), GetBValue(to)));
}

COLORREF ScaleColour(COLORREF colour, int percent) {
    auto scale = [percent](int c) { return static_cast<BYTE>(std::clamp(c * percent / 100, 0, 255)); };
    return RGB(scale(GetRValue(colour)), scale(GetGValue(colour)), scale(GetBValue(colour)));
}

void FillVerticalGradient(HDC dc, const RECT& rect, COLORREF top, COLORREF bottom) {
    if (rect.bottom <= rect.top || rect.right <= rect.left) return;
    TRIVERTEX vertices[2] = {
        {rect.left, rect.top, static_cast<COLOR16>(GetRValue(top) << 8),
         static_cast<COLOR16>(GetGValue(top) << 8), static_cast<COLOR16>(GetBValue(top) << 8), 0xFF00},
        {rect.right, rect.bottom, static_cast<COLOR16>(GetRValue(bottom) << 8),
         static_cast<COLOR16>(GetGValue(bottom) << 8), static_cast<COLOR16>(GetBValue(bottom) << 8), 0xFF00}};
    GRADIENT_RECT span{0, 1};
    GradientFill(dc, vertices, 2, &span, 1, GRADIENT_FILL_RECT_V);
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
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
