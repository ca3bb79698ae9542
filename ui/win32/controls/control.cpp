#include "ui/win32/controls/control.h"

#include <windowsx.h>

namespace tintlore::win32 {

int Scale(int value, UINT dpi) { return MulDiv(value, static_cast<int>(dpi), 96); }

void OwnedFont::reset(HFONT font) {
    if (font_) DeleteObject(font_);
    font_ = font;
}

HFONT CreatePixelFont(const wchar_t* face, int pixels96, UINT dpi, bool bold) {
    LOGFONTW lf{};
    lf.lfHeight = -Scale(pixels96, dpi);
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectW(&lf);
}

namespace {
LOGFONTW LogFontOf(HFONT font) {
    LOGFONTW lf{};
    if (!font || !GetObjectW(font, sizeof lf, &lf)) {
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    }
    return lf;
}
} // namespace

HFONT CreateFontLike(HFONT font, bool bold) {
    LOGFONTW lf = LogFontOf(font);
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    return CreateFontIndirectW(&lf);
}

Control::~Control() {
    if (hwnd_) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

void Control::RegisterKind(const wchar_t* className, HCURSOR cursor) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExW(GetModuleHandleW(nullptr), className, &wc)) return;
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
}

void Control::create(const ControlArgs& args, const wchar_t* className, DWORD style, DWORD exStyle) {
    RegisterKind(className);
    id_ = args.id;
    dpi_ = args.dpi ? args.dpi : 96;
    font_ = args.font;
    const RECT& r = args.rect;
    style |= WS_CHILD | (args.visible ? WS_VISIBLE : 0);
    if (args.tabStop) style = *args.tabStop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
    CreateWindowExW(exStyle, className, args.text.c_str(), style, r.left, r.top, r.right - r.left,
                    r.bottom - r.top, args.parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(args.id)),
                    GetModuleHandleW(nullptr), this);
}

void Control::setDpi(UINT dpi, HFONT font) {
    dpi_ = dpi ? dpi : 96;
    font_ = font;
    invalidate();
}

Control* Control::FromHwnd(HWND hwnd) {
    // Only windows of our classes have this class procedure; their user data is their object. The
    // class's procedure, not the window's: the tooltip control subclasses every window with a hint.
    if (!hwnd || GetClassLongPtrW(hwnd, GCLP_WNDPROC) != reinterpret_cast<ULONG_PTR>(&Control::WindowProc))
        return nullptr;
    return reinterpret_cast<Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

void Control::invalidate() const {
    if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

LRESULT CALLBACK Control::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Control*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->handleMessage(message, wParam, lParam);
}

void PaintBuffered(HWND window, const RECT& area, const std::function<void(HDC, const RECT&)>& paint) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, area.right, area.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    paint(memory, area);
    BitBlt(dc, 0, 0, area.right, area.bottom, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EndPaint(window, &ps);
}

void RegisterPopupClass(const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &wc)) return;
    wc.cbSize = sizeof wc;
    wc.style = CS_DROPSHADOW;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
}

void Control::paintBuffered() {
    RECT client;
    GetClientRect(hwnd_, &client);
    PaintBuffered(hwnd_, client, [this](HDC dc, const RECT& area) { paint(dc, area); });
}

LRESULT Control::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: return 1;
    // Our kinds have no frame; the default would still take a device context to draw none.
    case WM_NCPAINT: return 0;
    case WM_PAINT: paintBuffered(); return 0;
    case WM_PRINTCLIENT: {
        RECT client;
        GetClientRect(hwnd_, &client);
        paint(reinterpret_cast<HDC>(wParam), client);
        return 0;
    }
    case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam)) invalidate();
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    default: return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

// ---- ButtonControl

void ButtonControl::setHot(bool hot) {
    if (hot == hot_) return;
    hot_ = hot;
    if (hot) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd(), 0};
        TrackMouseEvent(&track);
    }
    stateChanged();
}

void ButtonControl::setKeyHeld(bool held) {
    if (held == held_ && inside_ == held) return;
    held_ = held;
    inside_ = held;
    stateChanged();
}

void ButtonControl::click() {
    beforeClick();
    if (onClick) onClick();
}

LRESULT ButtonControl::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE: {
        RECT client;
        GetClientRect(hwnd(), &client);
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const bool inside = PtInRect(&client, p) != FALSE;
        if (held_ && inside != inside_) {
            inside_ = inside;
            stateChanged();
        }
        setHot(inside);
        return 0;
    }
    case WM_MOUSELEAVE:
        if (!held_) setHot(false);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetCapture(hwnd());
        held_ = true;
        inside_ = true;
        hot_ = true;
        stateChanged();
        return 0;
    case WM_LBUTTONUP: {
        const bool clicked = held_ && inside_;
        held_ = false;
        if (GetCapture() == hwnd()) ReleaseCapture();
        RECT client;
        GetClientRect(hwnd(), &client);
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        hot_ = PtInRect(&client, p) != FALSE;
        stateChanged();
        if (clicked) click();
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (held_ && reinterpret_cast<HWND>(lParam) != hwnd()) {
            held_ = false;
            stateChanged();
        }
        return 0;
    default: return Control::handleMessage(message, wParam, lParam);
    }
}

} // namespace tintlore::win32
