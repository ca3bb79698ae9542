/*
 * Gives control tests a live parent window, synthetic input and a readable copy of what a window
 * paints. Input helpers send messages straight to the target window procedure, so each message has
 * been handled when its call returns; anything posted in response waits until Pump drains the
 * thread's queue. Pixels::Of asks a window to draw into an off-screen bitmap and keeps a copy, so
 * later queries don't touch the window again.
 */
#include "win32_test_support.h"

#include "core/catalogues.h"

#include <algorithm>
#include <cstdlib>

namespace tintlore::win32::test {

namespace {

// Both messages carry a device context in wParam, so one branch serves the screen and off-screen
// drawing. Returning 1 tells the system the background is already erased.
LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT: {
        RECT client;
        GetClientRect(hwnd, &client);
        HBRUSH brush = CreateSolidBrush(PanelColour);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        DeleteObject(brush);
        return 1;
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace

TestWindow::TestWindow(int width, int height) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // The class outlives each window, so a later TestWindow finds it and skips registration.
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), L"TintloreTestPanel", &wc)) {
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = PanelProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = L"TintloreTestPanel";
        RegisterClassExW(&wc);
    }
    // The requested size is the client area. Adjusting moves left and top below zero, hence the
    // subtractions when the window is created.
    RECT outer{0, 0, width, height};
    AdjustWindowRectEx(&outer, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, FALSE, 0);
    hwnd_ = CreateWindowExW(0, L"TintloreTestPanel", L"Controls",
                            WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 40, 40,
                            outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) return;
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    // A window manager places and activates a new window a moment later; a list opened before that
    // would close as the window moves.
    Pump(150);
}

TestWindow::~TestWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
    Pump();
}

// The queue is drained once even for zero or negative `ms`. A positive wait sleeps between rounds
// instead of spinning.
void Pump(int ms) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(std::max(0, ms));
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (ms > 0) Sleep(5);
    } while (GetTickCount64() < end);
}

namespace {
// Packs repeat count 1, the scan code from bit 16, Alt in bit 29 and the release flags in bits 30
// and 31. Scan code 0x1E gives 0x001E0001 going down and 0xC01E0001 coming up.
LPARAM KeyLParam(UINT vk, bool up, bool alt) {
    const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    LPARAM lParam = 1 | (static_cast<LPARAM>(scan) << 16);
    if (alt) lParam |= 1 << 29;
    if (up) lParam |= (1u << 30) | (1u << 31);
    return lParam;
}
} // namespace

void PressKey(HWND hwnd, UINT vk, wchar_t typed) {
    SendMessageW(hwnd, WM_KEYDOWN, vk, KeyLParam(vk, false, false));
    // Sent keys bypass TranslateMessage, which would otherwise produce the character, so it is
    // sent by hand.
    if (typed) SendMessageW(hwnd, WM_CHAR, typed, KeyLParam(vk, false, false));
    SendMessageW(hwnd, WM_KEYUP, vk, KeyLParam(vk, true, false));
}

void TypeText(HWND hwnd, const std::wstring& text) {
    for (wchar_t c : text) {
        const SHORT scan = VkKeyScanW(c);
        // The low byte is the key; the shift state in the high byte is dropped. A character the
        // layout lacks borrows the A key, but WM_CHAR still carries the real character.
        const UINT vk = scan == -1 ? 'A' : static_cast<UINT>(scan & 0xFF);
        PressKey(hwnd, vk, c);
    }
}

void PressAltKey(HWND hwnd, UINT vk) {
    SendMessageW(hwnd, WM_SYSKEYDOWN, vk, KeyLParam(vk, false, true));
    SendMessageW(hwnd, WM_SYSKEYUP, vk, KeyLParam(vk, true, true));
}

void MouseMove(HWND hwnd, int x, int y) { SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
void MouseDown(HWND hwnd, int x, int y) { SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
void MouseUp(HWND hwnd, int x, int y) { SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
void Click(HWND hwnd, int x, int y) {
    MouseMove(hwnd, x, y);
    MouseDown(hwnd, x, y);
    MouseUp(hwnd, x, y);
}

Pixels Pixels::Of(HWND hwnd) {
    Pixels p;
    RECT client;
    GetClientRect(hwnd, &client);
    p.width_ = client.right;
    p.height_ = client.bottom;
    if (p.width_ <= 0 || p.height_ <= 0) return p;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = p.width_;
    // A negative height stores the top row first, so pixel (x, y) is at y * width + x.
    info.bmiHeader.biHeight = -p.height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    // GDI may batch drawing; flush before reading the bitmap's memory directly.
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    // 32-bit rows need no padding, so the pixels are contiguous. They must be copied before
    // DeleteObject frees them.
    p.data_.assign(pixels, pixels + p.width_ * p.height_);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    ReleaseDC(nullptr, screen);
    return p;
}

COLORREF Pixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
    const std::uint32_t v = data_[static_cast<size_t>(y * width_ + x)];
    // The bitmap holds 0x00RRGGBB but a COLORREF is 0x00BBGGRR: 0x00D5E4F2 becomes 0x00F2E4D5.
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

std::vector<std::uint32_t> Pixels::rgb() const {
    std::vector<std::uint32_t> pixels(data_);
    // Clears the unused top byte, so comparisons see colour alone.
    for (std::uint32_t& v : pixels) v &= 0x00FFFFFF;
    return pixels;
}

int Pixels::inkIn(const RECT& rect, int threshold) const {
    int ink = 0;
    // The rectangle is clipped to the picture; its right and bottom edges are excluded.
    for (int y = std::max<int>(0, rect.top); y < std::min<int>(height_, rect.bottom); ++y)
        for (int x = std::max<int>(0, rect.left); x < std::min<int>(width_, rect.right); ++x) {
            const COLORREF c = at(x, y);
            if (GetRValue(c) < threshold && GetGValue(c) < threshold && GetBValue(c) < threshold) ++ink;
        }
    return ink;
}

int ColourDistance(COLORREF a, COLORREF b) {
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

std::vector<std::wstring> CatalogueItems(int number) {
    std::vector<std::wstring> items;
    for (std::u16string_view item : Catalogue(number)) items.emplace_back(item.begin(), item.end());
    return items;
}

std::string Narrow(const std::wstring& text) {
    std::string out;
    // Each UTF-16 unit outside ASCII becomes one question mark, so a surrogate pair gives two.
    for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

} // namespace tintlore::win32::test
