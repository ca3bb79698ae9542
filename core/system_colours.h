#pragma once
// The system colours (top byte $FF, the system colour index in the low byte) and what they are on a
// Windows 10 or 11 desktop in its default light theme: the values GetSysColor returns there for each
// index 0 to 30, in one table. The window paints system colours through its platform instead; the
// command line, which has no desktop to ask, takes them from here.

#include "core/colour.h"

#include <optional>

namespace tintlore {

inline constexpr int SystemColourCount = 31;

inline constexpr TColor clScrollBar = SystemColour(0);
inline constexpr TColor clBackground = SystemColour(1);
inline constexpr TColor clActiveCaption = SystemColour(2);
inline constexpr TColor clInactiveCaption = SystemColour(3);
inline constexpr TColor clMenu = SystemColour(4);
inline constexpr TColor clWindow = SystemColour(5);
inline constexpr TColor clWindowFrame = SystemColour(6);
inline constexpr TColor clMenuText = SystemColour(7);
inline constexpr TColor clWindowText = SystemColour(8);
inline constexpr TColor clCaptionText = SystemColour(9);
inline constexpr TColor clActiveBorder = SystemColour(10);
inline constexpr TColor clInactiveBorder = SystemColour(11);
inline constexpr TColor clAppWorkSpace = SystemColour(12);
inline constexpr TColor clHighlight = SystemColour(13);
inline constexpr TColor clHighlightText = SystemColour(14);
inline constexpr TColor clBtnFace = SystemColour(15);
inline constexpr TColor clBtnShadow = SystemColour(16);
inline constexpr TColor clGrayText = SystemColour(17);
inline constexpr TColor clBtnText = SystemColour(18);
inline constexpr TColor clInactiveCaptionText = SystemColour(19);
inline constexpr TColor clBtnHighlight = SystemColour(20);
inline constexpr TColor cl3DDkShadow = SystemColour(21);
inline constexpr TColor cl3DLight = SystemColour(22);
inline constexpr TColor clInfoText = SystemColour(23);
inline constexpr TColor clInfoBk = SystemColour(24);
inline constexpr TColor clHotLight = SystemColour(26);
inline constexpr TColor clGradientActiveCaption = SystemColour(27);
inline constexpr TColor clGradientInactiveCaption = SystemColour(28);
inline constexpr TColor clMenuHighlight = SystemColour(29);
inline constexpr TColor clMenuBar = SystemColour(30);

// The RGB of a system colour in the default light theme, as an ordinary TColor ($00BBGGRR); nothing
// for an index beyond 30 or a colour that is not a system colour.
std::optional<TColor> DefaultLightSystemColour(TColor systemColour);

} // namespace tintlore
