/*
 * Turns a glyph into an image with a transparent ground and draws it centred at its logical size.
 * The button kinds pass their glyph through TransparentGlyph() once when it is set and then hand
 * the result to DrawGlyphCentred() at each paint.
 */
#include "ui/qt/controls/glyph.h"

#include <QPainter>

#include <cmath>

namespace tintlore {

QImage TransparentGlyph(const QImage& glyph, GlyphKeyPixel key) {
    if (glyph.isNull()) return {};
    if (glyph.hasAlphaChannel()) return glyph.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // In this format a pixel is one QRgb with plain colour values, so it can be compared and
    // cleared in place.
    QImage out = glyph.convertToFormat(QImage::Format_ARGB32);
    const int keyY = key == GlyphKeyPixel::TopLeft ? 0 : out.height() - 1;
    // Alpha is forced to opaque here and in the loop, so only the colour decides. Matching pixels
    // inside the drawing are cleared too, not just those of the ground.
    const QRgb keyColour = out.pixel(0, keyY) | 0xFF000000u;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] | 0xFF000000u) == keyColour) line[x] = 0;
    }
    out.setDevicePixelRatio(glyph.devicePixelRatio());
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QSizeF GlyphLogicalSize(const QImage& glyph) { return glyph.deviceIndependentSize(); }

void DrawGlyphCentred(QPainter& painter, const QRectF& rect, const QImage& glyph) {
    if (glyph.isNull()) return;
    // Centring a 20-pixel glyph in a width of 25 gives 2.5, which is floored to 2.
    const QSizeF size = GlyphLogicalSize(glyph);
    // Whole pixels, so a 1:1 glyph is never resampled.
    const QPointF topLeft(std::floor(rect.x() + (rect.width() - size.width()) / 2),
                          std::floor(rect.y() + (rect.height() - size.height()) / 2));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(topLeft, size), glyph);
    painter.restore();
}

} // namespace tintlore
