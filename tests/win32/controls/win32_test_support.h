#pragma once
// What the Win32 control tests share: a parent window painted like the main window's panels, message
// pumping, typing and clicking with window messages, and reading back pixels.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tintlore::win32::test {

inline constexpr COLORREF PanelColour = RGB(0xD5, 0xE4, 0xF2);

// A top-level window whose client area is painted in the panels' pale blue, also for controls that
// ask for their parent's background. Null when no window can be made (no display).
class TestWindow {
public:
    explicit TestWindow(int width = 700, int height = 400);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND hwnd() const { return hwnd_; }

private:
    HWND hwnd_ = nullptr;
};

// Runs pending messages for about `ms` milliseconds (at least once).
void Pump(int ms = 0);

// A key stroke sent to `hwnd`: down, the character it types (if any), up.
void PressKey(HWND hwnd, UINT vk, wchar_t typed = 0);
void TypeText(HWND hwnd, const std::wstring& text);
// With Alt held: WM_SYSKEYDOWN / WM_SYSKEYUP.
void PressAltKey(HWND hwnd, UINT vk);

void MouseMove(HWND hwnd, int x, int y);
void MouseDown(HWND hwnd, int x, int y);
void MouseUp(HWND hwnd, int x, int y);
void Click(HWND hwnd, int x, int y);

// What the window paints (its WM_PRINTCLIENT), as 0x00RRGGBB pixels.
class Pixels {
public:
    static Pixels Of(HWND hwnd);
    int width() const { return width_; }
    int height() const { return height_; }
    COLORREF at(int x, int y) const; // as a COLORREF
    // Every pixel as 0x00RRGGBB, row by row.
    std::vector<std::uint32_t> rgb() const;
    // Pixels in the rectangle darker than `threshold` in every channel.
    int inkIn(const RECT& rect, int threshold = 128) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> data_;
};

// Channel-wise distance between two colours: the largest difference of one channel.
int ColourDistance(COLORREF a, COLORREF b);

std::vector<std::wstring> CatalogueItems(int number);

std::string Narrow(const std::wstring& text);

} // namespace tintlore::win32::test
