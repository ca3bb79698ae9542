/*
 * Draws a button from the style's push button bevel with a glyph on top; the glyph is keyed once
 * when set, so painting only has to place it.
 */
#include "ui/controls/speed_button.h"

#include "ui/controls/glyph.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace tintlore {

SpeedButton::SpeedButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Makes Qt repaint when the mouse enters or leaves, which keeps the hover look current.
    setAttribute(Qt::WA_Hover);
}

void SpeedButton::setGlyph(const QImage& glyph) {
    m_glyph = TransparentGlyph(glyph, GlyphKeyPixel::BottomLeft);
    updateGeometry();
    update();
}

QSize SpeedButton::sizeHint() const {
    const QSizeF glyph = GlyphLogicalSize(m_glyph);
    // Leaves 3 pixels on each side but at least 24 in all: a 16 pixel glyph gives 24, a 32 pixel
    // one 38.
    return {std::max(24, int(glyph.width()) + 6), std::max(24, int(glyph.height()) + 6)};
}

void SpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    if (isDown()) option.state |= QStyle::State_Sunken;
    else option.state |= QStyle::State_Raised;
    if (!underMouse()) option.state &= ~QStyle::State_MouseOver;
    option.state &= ~QStyle::State_HasFocus;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    // The glyph moves one pixel right and down with the sunken bevel.
    const int shift = isDown() ? 1 : 0;
    DrawGlyphCentred(painter, QRectF(rect()).translated(shift, shift), m_glyph);
}

} // namespace tintlore
