#include "ui/win32/controls/flat_button.h"

#include "ui/win32/controls/faces.h"

#include <vsstyle.h>

namespace tintlore::win32 {

FlatButton::FlatButton(const FlatButtonArgs& args) : glyphName_(args.glyph), groupIndex_(args.groupIndex) {
    create(args, L"TintloreFlatButton", 0);
    glyph_ = Glyph(glyphName_, dpi());
    theme_ = OpenThemeData(hwnd(), L"TOOLBAR");
}

FlatButton::~FlatButton() {
    if (theme_) CloseThemeData(theme_);
}

void FlatButton::setDown(bool down) {
    if (down && groupIndex_ == 0) return;
    if (down) raiseOtherMembers();
    if (down_ == down) return;
    down_ = down;
    invalidate();
}

void FlatButton::raiseOtherMembers() {
    HWND parent = GetParent(hwnd());
    for (HWND sibling = GetWindow(parent, GW_CHILD); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        auto* other = dynamic_cast<FlatButton*>(Control::FromHwnd(sibling));
        if (other && other != this && other->groupIndex_ == groupIndex_ && other->down_) {
            other->down_ = false;
            other->invalidate();
        }
    }
}

void FlatButton::beforeClick() {
    // An up member goes down and raises the rest; a down member stays down (all-up is not allowed).
    if (groupIndex_ != 0) setDown(true);
}

void FlatButton::setDpi(UINT dpi, HFONT font) {
    ButtonControl::setDpi(dpi, font);
    glyph_ = Glyph(glyphName_, dpi);
}

LRESULT FlatButton::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_THEMECHANGED:
        if (theme_) CloseThemeData(theme_);
        theme_ = OpenThemeData(hwnd(), L"TOOLBAR");
        invalidate();
        return 0;
    default: return ButtonControl::handleMessage(message, wParam, lParam);
    }
}

void FlatButton::paint(HDC dc, const RECT& client) {
    PaintParentBackground(hwnd(), dc, client);
    const bool hot = isHot();
    const bool pressed = isPressed() || down_;
    if (theme_) {
        int state = 0;
        if (isPressed())
            state = TS_PRESSED;
        else if (down_)
            state = hot ? TS_HOTCHECKED : TS_CHECKED;
        else if (hot)
            state = TS_HOT;
        if (state) DrawThemeBackground(theme_, dc, TP_BUTTON, state, &client, nullptr);
    } else if (pressed) {
        RECT edge = client;
        DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    } else if (hot) {
        RECT edge = client;
        DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
    }
    RECT glyphRect = client;
    if (pressed) OffsetRect(&glyphRect, 1, 1);
    glyph_.drawCentred(dc, glyphRect);
}

} // namespace tintlore::win32
