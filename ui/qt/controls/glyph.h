#pragma once
// The one rule for glyph transparency, shared by the button kinds.

#include <QImage>
#include <QPointF>
#include <QSizeF>

class QPainter;

namespace tintlore {

enum class GlyphKeyPixel { TopLeft, BottomLeft };

// An image with its own alpha channel is used as it is; otherwise every pixel that has the colour
// of the key pixel becomes transparent. The device pixel ratio is kept.
QImage TransparentGlyph(const QImage& glyph, GlyphKeyPixel key);

// The glyph's size in device-independent pixels (a high-resolution image draws at its logical size).
QSizeF GlyphLogicalSize(const QImage& glyph);

// Draws the glyph centred in the rectangle, at its logical size.
void DrawGlyphCentred(QPainter& painter, const QRectF& rect, const QImage& glyph);

} // namespace tintlore
