#pragma once
// A rounded button with a two-part gradient face that fades between its normal, hot and down colours
// (GO and the licence button). Not a tab stop and never focused; a click is a release inside.

#include "ui/win32/controls/control.h"
#include "ui/win32/controls/glyphs.h"

#include <optional>

namespace tintlore::win32 {

struct GlowColours {
    COLORREF upperTop, upperMiddle, lowerMiddle, lowerBottom, border, caption;
    bool operator==(const GlowColours&) const = default;
};

struct GlowButtonArgs : ControlArgs {
    std::optional<GlyphName> picture; // drawn to the left of the caption, 2 px apart
};

class GlowButton : public ButtonControl {
public:
    explicit GlowButton(const GlowButtonArgs& args);

    static GlowColours NormalColours();
    static GlowColours HotColours();
    static GlowColours DownColours();
    // What the face shows now (mid-fade a blend) and where it is heading.
    GlowColours currentColours() const;
    GlowColours targetColours() const;

    void setDpi(UINT dpi, HFONT font) override;

    static constexpr int FadeMs = 100;
    static constexpr int CornerRadius = 3;
    static constexpr int PictureGap = 2;

private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC dc, const RECT& client) override;
    void stateChanged() override;
    void rebuild();

    std::optional<GlyphName> pictureName_;
    Glyph picture_;
    OwnedFont captionFont_;
    GlowColours from_{};
    GlowColours to_{};
    ULONGLONG fadeStart_ = 0;
    bool fading_ = false;
};

} // namespace tintlore::win32
