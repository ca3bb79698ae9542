/*
 * Carries out the main window's requests to the system through Win32 calls on one shared window
 * handle. Heights cross this boundary as outer heights at 96 DPI and are scaled with the current
 * DPI on the way in and out, while cursor, monitor and window top stay in plain screen pixels.
 * Modal boxes and the colour dialog block until answered. ProcessMessages lets pending input and
 * painting through during long work, so handlers can run again inside the caller.
 */
#include "ui/win32/platform_services.h"

#include <commdlg.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "core/colour.h"
#include "ui/common/window_metrics.h"
#include "ui/shell/shell.h"
#include "ui/win32/dpi.h"
#include "ui/win32/error_box.h"
#include "ui/win32/wide_text.h"

namespace tintlore {
namespace {

// Relies on wchar_t being 16 bits on Windows; the pointer lasts only as long as the string it came
// from.
const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

RECT WindowRectOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

} // namespace

COLORREF ToColorRef(TColor color) {
    if (color == clNone || color == clDefault) return GetSysColor(COLOR_BTNFACE);
    // A system colour carries its GetSysColor index in the low byte, the one RedOf reads.
    if (IsSystemColor(color)) return GetSysColor(RedOf(color));
    // A plain colour already has COLORREF's byte order, red lowest, so only the top byte is
    // dropped.
    return static_cast<COLORREF>(AsUnsigned(color) & 0x00FFFFFF);
}

// Until Attach has supplied a reader, the window itself is asked.
int PlatformServices::Dpi() const { return dpi_ ? dpi_() : DpiForWindow(window_); }

bool PlatformServices::ConfirmYesNo(std::u16string_view text, std::u16string_view caption) {
    return ShowSystemBox(window_, text, caption, MB_YESNO | MB_ICONQUESTION | MB_TOPMOST) == IDYES;
}

void PlatformServices::ShowWarningBox(std::u16string_view text) {
    ShowSystemBox(window_, text, u"Warning", MB_OK | MB_ICONWARNING);
}

TColor PlatformServices::ExecuteColorDialog(TColor initial) {
    CHOOSECOLORW choose{};
    choose.lStructSize = sizeof(choose);
    choose.hwndOwner = window_;
    choose.rgbResult = ToColorRef(initial);
    // The dialog writes the user's edits back into this array, so they reappear at the next call.
    choose.lpCustColors = customColours_.data();
    choose.Flags = CC_FULLOPEN | CC_RGBINIT;
    // Cancelling returns the caller's value untouched, so a system colour stays one instead of
    // becoming fixed RGB.
    if (!ChooseColorW(&choose)) return initial;
    return static_cast<TColor>(choose.rgbResult & 0x00FFFFFF);
}

void PlatformServices::SetClipboardText(std::u16string_view text) {
    // Another program may hold the clipboard for a moment; try a few times before giving up.
    bool open = false;
    // Ten failed attempts block the calling thread for roughly 100 ms.
    for (int attempt = 0; attempt < 10 && !(open = OpenClipboard(window_)); ++attempt) Sleep(10);
    if (!open) throw std::runtime_error("Cannot open clipboard");
    EmptyClipboard();
    // One extra unit holds the terminator CF_UNICODETEXT requires: three units of text take 8
    // bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* target = GlobalLock(memory)) {
            std::memcpy(target, text.data(), text.size() * sizeof(char16_t));
            static_cast<char16_t*>(target)[text.size()] = u'\0';
            GlobalUnlock(memory);
            // On success the system owns the memory, so it is freed here only when the call fails.
            if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

ScreenPoint PlatformServices::CursorPos() const {
    POINT p{};
    GetCursorPos(&p);
    return {p.x, p.y};
}

MonitorArea PlatformServices::MonitorNearest(ScreenPoint point) const {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(MonitorFromPoint(POINT{point.x, point.y}, MONITOR_DEFAULTTONEAREST), &info))
        return {};
    const RECT& r = info.rcMonitor;
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// TMainFrm's heights (490, 75) are outer heights, the frame the system draws included: the window
// rectangle, which is also what the X server shows under Wine (the window is layered, so Wine draws
// its frame itself rather than leaving it to the window manager). The frame is read, never assumed;
// away from 96 DPI the whole height scales, as in the Qt window's device-independent pixels.
int PlatformServices::WindowHeight() const {
    const RECT outer = WindowRectOf(window_);
    return Unscale(outer.bottom - outer.top, Dpi());
}

void PlatformServices::SetWindowHeight(int height) {
    const RECT outer = WindowRectOf(window_);
    RECT client{};
    GetClientRect(window_, &client);
    // A client rectangle starts at 0, so its bottom is its height: 529 outer less 490 client
    // leaves a frame of 39.
    const int frame = (outer.bottom - outer.top) - client.bottom;
    const int clientHeight = ClientHeightForOuter(Scale(height, Dpi()), frame);
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, OuterHeightForClient(clientHeight, frame),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PlatformServices::SetWindowTop(int top) {
    const RECT outer = WindowRectOf(window_);
    SetWindowPos(window_, nullptr, outer.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool PlatformServices::WindowMaximized() const { return IsZoomed(window_) != FALSE; }

void PlatformServices::ShellOpen(std::u16string_view file, std::u16string_view parameter) {
    ShellExecuteOpen(window_, file, parameter);
}

bool PlatformServices::FileExists(std::u16string_view path) const {
    if (path.empty()) return false;
    // A view need not end in a NUL, which the system call requires; the copy adds it.
    const std::u16string p(path);
    const DWORD attributes = GetFileAttributesW(Wide(p));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::u16string PlatformServices::ExeName() const {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A truncated path returns the full buffer size, so only a smaller length proves it
        // complete; otherwise the buffer doubles, 260 to 520.
        if (length < path.size()) {
            path.resize(length);
            return ToU16(path);
        }
        path.resize(path.size() * 2);
    }
}

void PlatformServices::Beep() { MessageBeep(MB_OK); }

void PlatformServices::ProcessMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Leave the quit for the message loop that waits for it.
            PostQuitMessage(static_cast<int>(msg.wParam));
            // Continuing would fetch the reposted quit again, without end.
            return;
        }
        // Keys used for dialog navigation, such as Tab, are consumed here and must not be
        // dispatched a second time.
        if (!IsDialogMessageW(window_, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

void PlatformServices::Repaint() {
    // RDW_UPDATENOW paints before the call returns, without waiting for the message loop.
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

} // namespace tintlore
