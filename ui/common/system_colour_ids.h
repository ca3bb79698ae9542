#pragma once
// The system colours the window declares or paints with (top byte $FF, the system colour index in
// the low byte); each front end resolves them through its platform's colours.

#include "core/colour.h"

namespace tintlore {

inline constexpr TColor clWindowText = FromUnsigned(0xFF000008);
inline constexpr TColor clBtnFace = FromUnsigned(0xFF00000F);
inline constexpr TColor clBtnShadow = FromUnsigned(0xFF000010);
inline constexpr TColor clBtnHighlight = FromUnsigned(0xFF000014);
inline constexpr TColor cl3DLight = FromUnsigned(0xFF000016);

} // namespace tintlore
