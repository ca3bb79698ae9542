#include "ui/win32/controls/surface.h"

#include <string>

namespace tintlore::win32 {

Surface::Surface(const SurfaceArgs& args)
    : back_(args.back), ink_(args.ink), format_(args.format), bevel_(args.bevel), container_(args.container) {
    create(args, L"TintloreSurface", container_ ? WS_CLIPCHILDREN : 0, container_ ? WS_EX_CONTROLPARENT : 0);
}

void Surface::setBack(COLORREF colour) {
    back_ = colour;
    invalidate();
}

void Surface::paint(HDC dc, const RECT& client) {
    if (client.right <= 0 || client.bottom <= 0) return;
    HBRUSH back = CreateSolidBrush(back_);
    FillRect(dc, &client, back);
    DeleteObject(back);
    RECT edge = client;
    if (bevel_) DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
    const int length = GetWindowTextLengthW(hwnd());
    if (length == 0) return;
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd(), text.data(), length + 1)));
    HGDIOBJ oldFont = SelectObject(dc, font() ? font() : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ink_);
    RECT textRect = client;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect, format_);
    SelectObject(dc, oldFont);
}

LRESULT Surface::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        // A themed control asks its parent for the background behind it (DrawThemeParentBackground).
        if (container_) {
            RECT r{};
            GetClientRect(hwnd(), &r);
            HBRUSH back = CreateSolidBrush(back_);
            FillRect(reinterpret_cast<HDC>(wParam), &r, back);
            DeleteObject(back);
        }
        return 1;
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProcW(hwnd(), message, wParam, lParam);
        invalidate();
        return result;
    }
    // A panel hands its controls' notifications back to them; what they leave goes up to the window,
    // as does a context menu request, with the control the user clicked: the system's own climb
    // (Wine's DefWindowProc) would put the panel in its place, and the window would find no control
    // that owns a menu.
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
        if (!container_) break;
        if (const std::optional<LRESULT> answer = Reflect(message, wParam, lParam)) return *answer;
        return SendMessageW(GetAncestor(hwnd(), GA_ROOT), message, wParam, lParam);
    case WM_CONTEXTMENU:
        if (container_) return SendMessageW(GetAncestor(hwnd(), GA_ROOT), message, wParam, lParam);
        break;
    default: break;
    }
    return Control::handleMessage(message, wParam, lParam);
}

} // namespace tintlore::win32
