#pragma once
// Start-up of the Windows program: the window from its declaration, shown as the launcher asked,
// and the message loop until it closes.

#include <windows.h>

#include <functional>

namespace tintlore {

// Runs the program; returns its exit code. `onFirstPaint`, if given, runs once the window has
// painted for the first time (for start-up timing).
int RunApplication(HINSTANCE instance, const std::function<void()>& onFirstPaint = {});

// The message loop: dialog keys (Tab, Shift+Tab, Enter, Space) go to the window's controls, and any
// key pressed closes the hint that the tooltip control `tooltip` gives (if any) shows (the tooltip
// closes on clicks by itself).
int RunMessageLoop(HWND window, const std::function<HWND()>& tooltip = {});

} // namespace tintlore
