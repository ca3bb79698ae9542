#pragma once
// Drawing helpers the owner-drawn kinds share: colours, gradients, the parent's background.

#include "core/colour.h"

#include <windows.h>

namespace tintlore::win32 {

// An ordinary colour value ($00BBGGRR) is a COLORREF as it stands.
constexpr COLORREF Colour(TColor colour) { return static_cast<COLORREF>(colour) & 0xFFFFFF; }

// A vertical gradient over `rect`, from `top` at its top row to `bottom` at its bottom row.
void FillVerticalGradient(HDC dc, const RECT& rect, COLORREF top, COLORREF bottom);
void FillSolid(HDC dc, const RECT& rect, COLORREF colour);
// Paints what the parent shows behind the control, so a control can be transparent.
void PaintParentBackground(HWND hwnd, HDC dc, const RECT& rect);

} // namespace tintlore::win32
