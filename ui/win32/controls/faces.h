#pragma once
// Drawing helpers the owner-drawn kinds share: colours, gradients, the parent's background.

#include "core/colour.h"

#include <windows.h>

namespace tintlore {

// The one conversion between colour values and the system's: the colour a TColor paints with, system
// colours from the system, clNone and clDefault as the button face, any other as its three low bytes
// (an ordinary colour, $00BBGGRR, is a COLORREF as it stands); and a COLORREF as an ordinary colour.
COLORREF ToColorRef(TColor color);
constexpr TColor FromColorRef(COLORREF color) { return FromUnsigned(color & 0x00FFFFFF); }

} // namespace tintlore

namespace tintlore::win32 {

// A vertical gradient over `rect`, from `top` at its top row to `bottom` at its bottom row.
void FillVerticalGradient(HDC dc, const RECT& rect, COLORREF top, COLORREF bottom);
void FillSolid(HDC dc, const RECT& rect, COLORREF colour);
// Paints what the parent shows behind the control, so a control can be transparent.
void PaintParentBackground(HWND hwnd, HDC dc, const RECT& rect);

} // namespace tintlore::win32
