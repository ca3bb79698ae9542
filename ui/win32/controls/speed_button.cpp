#include "ui/win32/controls/speed_button.h"

#include "ui/win32/controls/faces.h"

#include <vsstyle.h>

namespace tintlore::win32 {

SpeedButton::SpeedButton(const SpeedButtonArgs& args) : glyphName_(args.glyph) {
    create(args, L"TintloreSpeedButton", 0);
    glyph_ = Glyph(glyphName_, dpi());
    theme_ = OpenThemeData(hwnd(), L"BUTTON");
}

SpeedButton::~SpeedButton() {
    if (theme_) CloseThemeData(theme_);
}

void SpeedButton::setDpi(UINT dpi, HFONT font) {
    ButtonControl::setDpi(dpi, font);
    glyph_ = Glyph(glyphName_, dpi);
}

LRESULT SpeedButton::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_THEMECHANGED:
        if (theme_) CloseThemeData(theme_);
        theme_ = OpenThemeData(hwnd(), L"BUTTON");
        invalidate();
        return 0;
    default: return ButtonControl::handleMessage(message, wParam, lParam);
    }
}

void SpeedButton::paint(HDC dc, const RECT& client) {
    PaintParentBackground(hwnd(), dc, client);
    const bool pressed = isPressed();
    RECT face = client;
    if (theme_) {
        const int state = pressed ? PBS_PRESSED : isHot() ? PBS_HOT : PBS_NORMAL;
        DrawThemeBackground(theme_, dc, BP_PUSHBUTTON, state, &face, nullptr);
    } else {
        DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    }
    RECT glyphRect = client;
    if (pressed) OffsetRect(&glyphRect, 1, 1);
    glyph_.drawCentred(dc, glyphRect);
}

} // namespace tintlore::win32
