#pragma once
// A rounded button with a vertical gradient face and a 1-px bevel that sinks while pressed (collapse
// and expand). A tab stop without a focus mark: Space or Enter clicks it; hovering changes nothing.

#include "ui/win32/controls/control.h"
#include "ui/win32/controls/glyphs.h"

namespace tintlore::win32 {

struct GradientButtonArgs : ControlArgs {
    GlyphName glyph = GlyphName::Collapse;
    COLORREF top = RGB(0xD5, 0xE4, 0xF2);
    COLORREF bottom = RGB(0xC0, 0xDE, 0xFE);
};

class GradientButton : public ButtonControl {
public:
    explicit GradientButton(const GradientButtonArgs& args);

    void setDpi(UINT dpi, HFONT font) override;

    // The bevel's colours: light on the upper-left and dark on the lower-right while up.
    COLORREF lightColour() const;
    COLORREF darkColour() const;
    COLORREF outlineColour() const;

    static constexpr int Bevel = 1;
    static constexpr int GlyphTop = 3;

private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC dc, const RECT& client) override;

    GlyphName glyphName_;
    Glyph glyph_;
    COLORREF top_;
    COLORREF bottom_;
    bool spaceHeld_ = false;
};

} // namespace tintlore::win32
