#include "core/system_colours.h"

#include <array>

namespace tintlore {

namespace {

constexpr TColor Rgb(std::uint32_t rrggbb) {
    return FromRgb(static_cast<std::uint8_t>(rrggbb >> 16), static_cast<std::uint8_t>(rrggbb >> 8),
                   static_cast<std::uint8_t>(rrggbb));
}

// GetSysColor on Windows 10 and 11, default light theme, by index ($RRGGBB here; stored as TColor).
constexpr std::array<TColor, SystemColourCount> LightTheme{{
    Rgb(0xC8C8C8), // 0 clScrollBar
    Rgb(0x000000), // 1 clBackground (the desktop behind the wallpaper)
    Rgb(0x99B4D1), // 2 clActiveCaption
    Rgb(0xBFCDDB), // 3 clInactiveCaption
    Rgb(0xF0F0F0), // 4 clMenu
    Rgb(0xFFFFFF), // 5 clWindow
    Rgb(0x646464), // 6 clWindowFrame
    Rgb(0x000000), // 7 clMenuText
    Rgb(0x000000), // 8 clWindowText
    Rgb(0x000000), // 9 clCaptionText
    Rgb(0xB4B4B4), // 10 clActiveBorder
    Rgb(0xF4F7FC), // 11 clInactiveBorder
    Rgb(0xABABAB), // 12 clAppWorkSpace
    Rgb(0x0078D7), // 13 clHighlight
    Rgb(0xFFFFFF), // 14 clHighlightText
    Rgb(0xF0F0F0), // 15 clBtnFace
    Rgb(0xA0A0A0), // 16 clBtnShadow
    Rgb(0x6D6D6D), // 17 clGrayText
    Rgb(0x000000), // 18 clBtnText
    Rgb(0x000000), // 19 clInactiveCaptionText
    Rgb(0xFFFFFF), // 20 clBtnHighlight
    Rgb(0x696969), // 21 cl3DDkShadow
    Rgb(0xE3E3E3), // 22 cl3DLight
    Rgb(0x000000), // 23 clInfoText
    Rgb(0xFFFFE1), // 24 clInfoBk
    Rgb(0x000000), // 25 (no constant: an index Windows leaves unused)
    Rgb(0x0066CC), // 26 clHotLight
    Rgb(0xB9D1EA), // 27 clGradientActiveCaption
    Rgb(0xD7E4F2), // 28 clGradientInactiveCaption
    Rgb(0x3399FF), // 29 clMenuHighlight
    Rgb(0xF0F0F0), // 30 clMenuBar
}};

} // namespace

std::optional<TColor> DefaultLightSystemColour(TColor systemColour) {
    if (!IsSystemColor(systemColour)) return std::nullopt;
    const std::uint32_t index = AsUnsigned(systemColour) & 0x00FFFFFFu;
    if (index >= LightTheme.size()) return std::nullopt;
    return LightTheme[index];
}

} // namespace tintlore
