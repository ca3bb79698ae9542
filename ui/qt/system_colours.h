#pragma once
// Paints colour values: ordinary colours directly, system colours through the desktop's palette.

#include <QColor>
#include <QPalette>

#include "core/colour.h"

namespace tintlore {

// The system colours the program paints with itself (top byte $FF, the index in the low byte).
inline constexpr TColor clBtnFace = FromUnsigned(0xFF00000F);
inline constexpr TColor clBtnShadow = FromUnsigned(0xFF000010);
inline constexpr TColor clBtnHighlight = FromUnsigned(0xFF000014);
inline constexpr TColor cl3DLight = FromUnsigned(0xFF000016);

// A system colour through the one table of system colour indices; any other value as its RGB.
QColor ToQColor(TColor color, const QPalette& palette);

} // namespace tintlore
