#pragma once
// The artwork compiled into the program (resources/), drawn for Qt: glyphs, icons and the image list.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include "ui/common/glyph.h"

namespace tintlore {

// The glyph rendered at its 96-DPI size * devicePixelRatio, with that ratio set on the image.
// Glyphs on a transparent ground come as Format_ARGB32_Premultiplied; the opaque ones (the GO
// picture, ground included) as Format_RGB32.
// A ratio that is not a positive finite number is taken as 1.
// The ratios in use (GlyphScales) are read from PNGs rendered ahead from the same SVGs, pixel for
// pixel what RenderGlyphFromSvg gives; other ratios are rendered from the SVG.
QImage RenderGlyph(Glyph glyph, qreal devicePixelRatio = 1.0);
QImage RenderGlyphFromSvg(Glyph glyph, qreal devicePixelRatio = 1.0);

// Where the glyph ready made for one of GlyphScales lies among the resources.
QString PrerenderedGlyphPath(Glyph glyph, qreal devicePixelRatio);

// Icons with the 16, 32, 48, 64, 128 and 256 pixel images.
QIcon AppIcon();
QIcon WindowIcon();

// The image list ToolbarImages: slots of 16 x 16. Only the slots of glyphs in the glyph table are
// drawn (those the window shows: EulaImageIndex and GoImageIndex); every other index gives a null pixmap.
QPixmap ToolbarImage(int index, qreal devicePixelRatio = 1.0);

} // namespace tintlore
