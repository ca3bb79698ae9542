#pragma once
// Paints colour values: ordinary colours directly, system colours through the desktop's palette.

#include <QColor>
#include <QPalette>

#include "core/colour.h"

namespace tintlore {

QColor ToQColor(TColor color, const QPalette& palette);

} // namespace tintlore
