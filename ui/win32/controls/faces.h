#pragma once
// Drawing helpers the owner-drawn kinds share: colours, gradients, the parent's background.

#include <windows.h>

namespace tintlore::win32 {

// #RRGGBB as a COLORREF.
constexpr COLORREF Rgb(unsigned rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }
COLORREF BlendColour(COLORREF from, COLORREF to, double t);
// Each channel multiplied by percent / 100, kept within 0..255.
COLORREF ScaleColour(COLORREF colour, int percent);

// A vertical gradient over `rect`, from `top` at its top row to `bottom` at its bottom row.
void FillVerticalGradient(HDC dc, const RECT& rect, COLORREF top, COLORREF bottom);
void FillSolid(HDC dc, const RECT& rect, COLORREF colour);
// Paints what the parent shows behind the control, so a control can be transparent.
void PaintParentBackground(HWND hwnd, HDC dc, const RECT& rect);

} // namespace tintlore::win32
