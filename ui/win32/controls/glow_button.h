#pragma once
// A rounded button with a two-part gradient face that fades between its normal, hot and down colours
// (GO and the licence button). Not a tab stop and never focused; a click is a release inside.

#include "ui/common/button_faces.h"
#include "ui/win32/controls/control.h"
#include "ui/win32/controls/glyphs.h"

namespace tintlore::win32 {

struct GlowButtonArgs : ControlArgs {
    Glyph picture = Glyph::None; // drawn to the left of the caption, 2 px apart
};

class GlowButton : public ButtonControl {
public:
    explicit GlowButton(const GlowButtonArgs& args);

    // The colour set of a state; the normal caption is the button text colour.
    static GlowColours ColoursFor(GlowState state);
    // What the face shows now (mid-fade a blend) and where it is heading.
    GlowColours currentColours() const;
    GlowColours targetColours() const;

    void setDpi(UINT dpi, HFONT font) override;

private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC dc, const RECT& client) override;
    void stateChanged() override;
    void rebuild();

    Glyph pictureName_;
    GlyphImage picture_;
    GlowFade fade_;
    bool fading_ = false;
};

} // namespace tintlore::win32
