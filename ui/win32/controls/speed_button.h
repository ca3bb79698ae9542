#pragma once
// A push button face with a centred glyph that never takes the focus (clear inputs, colour chart).

#include "ui/win32/controls/control.h"
#include "ui/win32/controls/glyphs.h"

#include <uxtheme.h>

namespace tintlore::win32 {

struct SpeedButtonArgs : ControlArgs {
    GlyphName glyph = GlyphName::Eraser;
};

class SpeedButton : public ButtonControl {
public:
    explicit SpeedButton(const SpeedButtonArgs& args);
    ~SpeedButton() override;

    void setDpi(UINT dpi, HFONT font) override;

private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC dc, const RECT& client) override;

    GlyphName glyphName_;
    Glyph glyph_;
    HTHEME theme_ = nullptr;
};

} // namespace tintlore::win32
