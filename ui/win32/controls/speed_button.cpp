#include "ui/win32/controls/speed_button.h"

#include "ui/win32/controls/faces.h"

#include <vsstyle.h>

namespace tintlore::win32 {

SpeedButton::SpeedButton(const SpeedButtonArgs& args) : GlyphButton(args.glyph, L"BUTTON") {
    createButton(args, L"TintloreSpeedButton");
}

void SpeedButton::paint(HDC dc, const RECT& client) {
    PaintParentBackground(hwnd(), dc, client);
    const bool pressed = isPressed();
    RECT face = client;
    if (theme()) {
        const int state = pressed ? PBS_PRESSED : isHot() ? PBS_HOT : PBS_NORMAL;
        DrawThemeBackground(theme(), dc, BP_PUSHBUTTON, state, &face, nullptr);
    } else {
        DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    }
    RECT glyphRect = client;
    if (pressed) OffsetRect(&glyphRect, 1, 1);
    glyph().drawCentred(dc, glyphRect);
}

} // namespace tintlore::win32
