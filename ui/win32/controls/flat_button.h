#pragma once
// A flat, transparent glyph button drawn as a toolbar button of the theme (picker, flip, copy-down);
// with a non-zero group index it is one member of an exclusive group among its siblings. Never focused.

#include "ui/win32/controls/control.h"
#include "ui/win32/controls/glyphs.h"

#include <uxtheme.h>

namespace tintlore::win32 {

struct FlatButtonArgs : ControlArgs {
    GlyphName glyph = GlyphName::CopyDown;
    int groupIndex = 0;
};

class FlatButton : public ButtonControl {
public:
    explicit FlatButton(const FlatButtonArgs& args);
    ~FlatButton() override;

    int groupIndex() const { return groupIndex_; }
    bool isDown() const { return down_; }
    // Down raises the other members of the group; up leaves the group with no member down.
    void setDown(bool down);

    void setDpi(UINT dpi, HFONT font) override;

private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC dc, const RECT& client) override;
    void beforeClick() override;
    void raiseOtherMembers();

    GlyphName glyphName_;
    Glyph glyph_;
    int groupIndex_;
    bool down_ = false;
    HTHEME theme_ = nullptr;
};

} // namespace tintlore::win32
