#pragma once
// Everything the window declares is in pixels at 96 DPI; this is the one place they become pixels
// at the window's own DPI.

#include <windows.h>

namespace tintlore {

constexpr int DesignDpi = 96;

// A length at 96 DPI, at `dpi` (rounded to nearest, as the system scales).
inline int Scale(int length, int dpi) { return MulDiv(length, dpi, DesignDpi); }
// The inverse of Scale, for lengths read back from the system.
inline int Unscale(int length, int dpi) { return MulDiv(length, DesignDpi, dpi); }

// The DPI of the monitor the window is on (GetDpiForWindow where the system has it; the screen's
// DPI otherwise).
int DpiForWindow(HWND window);
// The DPI of the monitor nearest to `point`, for a window not yet created.
int DpiForPoint(POINT point);
// Declares the process per-monitor aware (version 2 where known) when the manifest has not.
void EnablePerMonitorDpi();
// The outer size a client area of `client` needs with `style` at `dpi`.
SIZE OuterSizeFor(SIZE client, DWORD style, DWORD exStyle, int dpi);

} // namespace tintlore
