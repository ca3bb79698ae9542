#pragma once
// The one conversion between colour values and Qt's colours: ordinary colours directly, system colours
// through the desktop's palette.

#include <QColor>
#include <QPalette>

#include "core/colour.h"
#include "ui/common/system_colour_ids.h"

namespace tintlore {

// A system colour through the one table of system colour indices; any other value as its RGB.
QColor ToQColor(TColor color, const QPalette& palette);
// The RGB of a Qt colour as an ordinary colour value; the alpha is dropped.
TColor FromQColor(const QColor& color);

} // namespace tintlore
