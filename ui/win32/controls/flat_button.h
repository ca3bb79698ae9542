#pragma once
// A flat, transparent glyph button drawn as a toolbar button of the theme (picker, flip, copy-down);
// with a non-zero group index it is one member of an exclusive group among its siblings. Never focused.

#include "ui/common/flat_button_group.h"
#include "ui/win32/controls/control.h"
#include "ui/win32/controls/glyphs.h"

#include <functional>
#include <span>
#include <vector>

namespace tintlore::win32 {

struct FlatButtonArgs : ControlArgs {
    Glyph glyph = Glyph::CopyDown;
    int groupIndex = 0;
};

class FlatButton : public GlyphButton {
public:
    explicit FlatButton(const FlatButtonArgs& args);

    int groupIndex() const { return state_.groupIndex; }
    bool isDown() const { return state_.down; }
    // Down raises the other members of the group; up leaves the group with no member down.
    void setDown(bool down);

private:
    void paint(HDC dc, const RECT& client) override;
    void beforeClick() override;
    // The flat buttons of the same parent, this one included, and their states before a change.
    std::vector<FlatButton*> siblings() const;
    void applyToSiblings(const std::function<void(std::span<FlatButtonState* const>)>& change);

    FlatButtonState state_;
};

} // namespace tintlore::win32
