/*
 * Holds the glyph for its derived buttons, made transparent once in setGlyph(), and gives them a
 * size hint and a centred drawing to build their own sizeHint() and paintEvent() on.
 */
#include "ui/qt/controls/glyph_button.h"

#include "ui/qt/controls/glyph.h"

#include <QPainter>

#include <algorithm>

namespace tintlore {

GlyphButton::GlyphButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void GlyphButton::setGlyph(const QImage& glyph) {
    m_glyph = TransparentGlyph(glyph, GlyphKeyPixel::BottomLeft);
    updateGeometry();
    update();
}

QSize GlyphButton::glyphSizeHint(QSize minimum) const {
    const QSizeF glyph = GlyphLogicalSize(m_glyph);
    // A 16 x 16 glyph with a minimum of 23 x 22 asks for 22 x 22 and so gets 23 x 22.
    return {std::max(minimum.width(), int(glyph.width()) + 6),
            std::max(minimum.height(), int(glyph.height()) + 6)};
}

void GlyphButton::drawGlyph(QPainter& painter, bool sunken) const {
    const int shift = sunken ? 1 : 0;
    // The whole rectangle moves, so the glyph keeps its centring and shifts by exactly one pixel.
    DrawGlyphCentred(painter, QRectF(rect()).translated(shift, shift), m_glyph);
}

} // namespace tintlore
