/*
 * Ties window handles to C++ objects and routes messages to them. Windows of our own classes keep
 * their object in the user data and run through WindowProc; system classes are subclassed and keep
 * it in a property. Both ways lead to handleMessage, while what a parent is told about a child
 * goes through Reflect to that child's `reflected`. Object and window may end in either order: the
 * destructor unhooks and destroys a living window, and WM_NCDESTROY clears hwnd_. ButtonControl
 * builds hover, press and click on this from hot_, held_ and inside_.
 */
#include "ui/win32/controls/control.h"

#include <commctrl.h>
#include <windowsx.h>

namespace tintlore::win32 {

std::wstring WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    // One more than the length, for the terminator. The reported length may exceed the real one,
    // so the text is cut to what was copied: "OK" gives a buffer of 3 and a result of 2.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

namespace {
// On a system class's window: its object.
constexpr wchar_t ObjectProperty[] = L"TintloreControl";
} // namespace

LRESULT BackgroundBrush(HDC dc, COLORREF colour) {
    SetBkColor(dc, colour);
    SetBkMode(dc, TRANSPARENT);
    // DC_BRUSH is a stock brush that takes its colour from the device context, so no brush has to
    // be kept or deleted per colour.
    SetDCBrushColor(dc, colour);
    return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
}

// Takes ownership of `font` and deletes the one held before; null just empties the holder.
void OwnedFont::reset(HFONT font) {
    if (font_) DeleteObject(font_);
    font_ = font;
}

HFONT CreatePixelFont(const wchar_t* face, int pixels96, UINT dpi, bool bold) {
    LOGFONTW lf{};
    // A negative height asks for the character height; a positive one would mean the cell height,
    // with internal leading, and give smaller letters.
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
        // A null or unreadable font falls back to the stock GUI font, so callers get a usable
        // description.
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
        // Unhooked before DestroyWindow, because destruction sends more messages and the derived
        // part of this object is already gone. A window that died first has left hwnd_ null.
        if (systemClass_) {
            RemoveWindowSubclass(hwnd_, SubclassProc, 0);
            RemovePropW(hwnd_, ObjectProperty);
        } else {
            SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        }
        DestroyWindow(hwnd_);
    }
}

void Control::RegisterKind(const wchar_t* className, HCURSOR cursor) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // The first registration of a name wins, cursor included. Since `create` registers with the
    // arrow, a kind that wants another cursor has to register its class before that.
    if (GetClassInfoExW(GetModuleHandleW(nullptr), className, &wc)) return;
    wc.cbSize = sizeof wc;
    // Makes the second press of a quick pair arrive as WM_LBUTTONDBLCLK, which ButtonControl
    // treats as another press.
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
    // Unset keeps the tab stop the style came with; true adds it and false removes it.
    if (args.tabStop) style = *args.tabStop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
    // The result is not needed: WindowProc stores the handle in hwnd_ at WM_NCCREATE, so it is
    // already valid for the messages sent during creation.
    CreateWindowExW(exStyle, className, args.text.c_str(), style, r.left, r.top, r.right - r.left,
                    r.bottom - r.top, args.parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(args.id)),
                    GetModuleHandleW(nullptr), this);
}

void Control::createSystem(const ControlArgs& args, const wchar_t* className, DWORD style, DWORD exStyle) {
    id_ = args.id;
    dpi_ = args.dpi ? args.dpi : 96;
    font_ = args.font;
    systemClass_ = true;
    const RECT& r = args.rect;
    style |= WS_CHILD | (args.visible ? WS_VISIBLE : 0);
    if (args.tabStop) style = *args.tabStop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
    hwnd_ =
        CreateWindowExW(exStyle, className, args.text.c_str(), style, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, args.parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(args.id)),
                        GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) return;
    // Set only now, so what the control sends its parent during creation finds no object and
    // Reflect returns nothing for it.
    SetPropW(hwnd_, ObjectProperty, this);
    SetWindowSubclass(hwnd_, SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

// Changes neither size nor place, and the font stays the caller's. Our own kinds use the new font
// when they next paint; system classes have to be told.
void Control::setDpi(UINT dpi, HFONT font) {
    dpi_ = dpi ? dpi : 96;
    font_ = font;
    if (systemClass_) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    invalidate();
}

Control* Control::FromHwnd(HWND hwnd) {
    if (!hwnd) return nullptr;
    // Only windows of our classes have this class procedure; their user data is their object. The
    // class's procedure, not the window's: the tooltip control subclasses every window with a hint.
    if (GetClassLongPtrW(hwnd, GCLP_WNDPROC) == reinterpret_cast<ULONG_PTR>(&Control::WindowProc))
        return reinterpret_cast<Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // A system class's window carries its object as a property.
    return static_cast<Control*>(GetPropW(hwnd, ObjectProperty));
}

std::optional<LRESULT> Control::Reflect(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND from = nullptr;
    switch (message) {
    // A menu or accelerator command has 0 here, which ends as nullopt and leaves the message to
    // the caller.
    case WM_COMMAND: from = reinterpret_cast<HWND>(lParam); break;
    case WM_NOTIFY: from = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom; break;
    case WM_DRAWITEM: from = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem; break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: from = reinterpret_cast<HWND>(lParam); break;
    default: return std::nullopt;
    }
    Control* control = FromHwnd(from);
    if (!control) return std::nullopt;
    return control->reflected(message, wParam, lParam);
}

std::optional<LRESULT> Control::reflected(UINT, WPARAM, LPARAM) { return std::nullopt; }

LRESULT CALLBACK Control::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR data) {
    auto* self = reinterpret_cast<Control*>(data);
    // The last message a window gets, also when its parent takes it down. Clearing hwnd_ keeps the
    // destructor from destroying it again.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, SubclassProc, 0);
        RemovePropW(hwnd, ObjectProperty);
        self->hwnd_ = nullptr;
        return DefSubclassProc(hwnd, message, wParam, lParam);
    }
    return self->handleMessage(message, wParam, lParam);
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
    // No object is stored before WM_NCCREATE or after WM_NCDESTROY, so such messages get the
    // default handling.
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
    // Made from the window's context, as a fresh memory context would give a monochrome bitmap.
    // The size is the right and bottom edge, so `area` has to start at 0,0.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, area.right, area.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    paint(memory, area);
    BitBlt(dc, 0, 0, area.right, area.bottom, memory, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while it is selected, so the old one goes back first.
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

void Control::paintOnce() {
    RECT client;
    GetClientRect(hwnd_, &client);
    if (paintsBuffered()) {
        PaintBuffered(hwnd_, client, [this](HDC dc, const RECT& area) { paint(dc, area); });
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    paint(dc, client);
    EndPaint(hwnd_, &ps);
}

LRESULT Control::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (systemClass_) return DefSubclassProc(hwnd_, message, wParam, lParam);
    switch (message) {
    // Claims the background is erased, which avoids flicker but obliges `paint` to cover the whole
    // client area.
    case WM_ERASEBKGND: return 1;
    // Our kinds have no frame; the default would still take a device context to draw none.
    case WM_NCPAINT: return 0;
    case WM_PAINT: paintOnce(); return 0;
    // Draws into the caller's context, so there is no BeginPaint here.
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
        // Leave tracking ends with each WM_MOUSELEAVE, so it is asked for again whenever the
        // control turns hot.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd(), 0};
        TrackMouseEvent(&track);
    }
    stateChanged();
}

void ButtonControl::setKeyHeld(bool held) {
    if (held == held_ && inside_ == held) return;
    held_ = held;
    // A key has no position, so a held key counts as inside.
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
        // Under capture the pointer may be left of or above the control. These macros keep the
        // sign; LOWORD would turn -5 into 65531.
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
        // Capture keeps moves and the release coming here even when the pointer leaves the
        // control.
        SetCapture(hwnd());
        held_ = true;
        inside_ = true;
        hot_ = true;
        stateChanged();
        return 0;
    case WM_LBUTTONUP: {
        // Read before held_ is cleared, and held_ is cleared before ReleaseCapture, which sends
        // WM_CAPTURECHANGED at once; with held_ still set that would count as a lost press.
        const bool clicked = held_ && inside_;
        held_ = false;
        if (GetCapture() == hwnd()) ReleaseCapture();
        RECT client;
        GetClientRect(hwnd(), &client);
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        hot_ = PtInRect(&client, p) != FALSE;
        stateChanged();
        // Comes last, when the button is already drawn as released, since the handler may run
        // long.
        if (clicked) click();
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Another window took the capture: the press is dropped without a click.
        if (held_ && reinterpret_cast<HWND>(lParam) != hwnd()) {
            held_ = false;
            stateChanged();
        }
        return 0;
    default: return Control::handleMessage(message, wParam, lParam);
    }
}

} // namespace tintlore::win32
