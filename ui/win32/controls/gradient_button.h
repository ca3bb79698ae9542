#pragma once
// A rounded button with a vertical gradient face and a 1-px bevel that sinks while pressed (collapse
// and expand). A tab stop without a focus mark: Space or Enter clicks it; hovering changes nothing.

#include "ui/common/button_faces.h"
#include "ui/win32/controls/control.h"
#include "ui/win32/controls/glyphs.h"

namespace tintlore::win32 {

struct GradientButtonArgs : ControlArgs {
    Glyph glyph = Glyph::Collapse;
    TColor top = 0xF2E4D5;    // #D5E4F2
    TColor bottom = 0xFEDEC0; // #C0DEFE
};

class GradientButton : public ButtonControl {
public:
    explicit GradientButton(const GradientButtonArgs& args);

    void setDpi(UINT dpi, HFONT font) override;

    // The face, the bevel (light on the upper-left and dark on the lower-right while up) and outline.
    const GradientColours& colours() const { return colours_; }

    static constexpr int Bevel = 1;

private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC dc, const RECT& client) override;

    Glyph glyphName_;
    GlyphImage glyph_;
    GradientColours colours_;
    bool spaceHeld_ = false;
};

} // namespace tintlore::win32
