#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <array>

#include "ui/common/glyph.h"

namespace tintlore {

// The glyph rendered at its 96-DPI size * devicePixelRatio, with that ratio set on the image.
// Glyphs on a transparent ground come as Format_ARGB32_Premultiplied; the opaque ones (the GO
// picture, ground included) as Format_RGB32.
// A ratio that is not a positive finite number is taken as 1.
// The ratios in use (PrerenderedRatios) are read from PNGs rendered ahead from the same SVGs, pixel
// for pixel what RenderGlyphFromSvg gives; other ratios are rendered from the SVG.
QImage RenderGlyph(Glyph glyph, qreal devicePixelRatio = 1.0);
QImage RenderGlyphFromSvg(Glyph glyph, qreal devicePixelRatio = 1.0);

// The ratios whose glyphs come ready made, and where each such glyph lies among the resources.
inline constexpr std::array<qreal, 4> PrerenderedRatios{1.0, 1.25, 1.5, 2.0};
QString PrerenderedGlyphPath(Glyph glyph, qreal devicePixelRatio);

// Icons with the 16, 32, 48, 64, 128 and 256 pixel images.
QIcon AppIcon();
QIcon WindowIcon();

// The image list ToolbarImages: slots of 16 x 16. Only the slots that the window shows are drawn
// (EulaImageIndex and GoImageIndex); every other index gives a null pixmap.
QPixmap ToolbarImage(int index, qreal devicePixelRatio = 1.0);

} // namespace tintlore
