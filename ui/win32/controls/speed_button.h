#pragma once
// A push button face with a centred glyph that never takes the focus (clear inputs, colour chart).

#include "ui/win32/controls/control.h"
#include "ui/win32/controls/glyphs.h"

namespace tintlore::win32 {

struct SpeedButtonArgs : ControlArgs {
    Glyph glyph = Glyph::Eraser;
};

class SpeedButton : public GlyphButton {
public:
    explicit SpeedButton(const SpeedButtonArgs& args);

private:
    void paint(HDC dc, const RECT& client) override;
};

} // namespace tintlore::win32
