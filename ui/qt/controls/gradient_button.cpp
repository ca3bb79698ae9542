/*
 * Paints a rounded button in layers: the gradient face, the bevel lines, the outline and last the
 * glyph. The colours come from one GradientColours set and are resolved against the palette at
 * paint time, and the bevel width also settles the corner radius and part of the size hint.
 * Keyboard clicks by Enter are added on top of what the base class does for Space.
 */
#include "ui/qt/controls/gradient_button.h"

#include "ui/qt/controls/glyph.h"
#include "ui/qt/system_colours.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace tintlore {
GradientButton::GradientButton(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::StrongFocus); }

void GradientButton::setGlyph(const QImage& glyph) {
    m_glyph = TransparentGlyph(glyph, GlyphKeyPixel::TopLeft);
    update();
}

void GradientButton::setFaceColors(const GradientColours& colours) {
    m_colours = colours;
    update();
}

QColor GradientButton::faceTop() const { return ToQColor(m_colours.faceTop, palette()); }
QColor GradientButton::faceBottom() const { return ToQColor(m_colours.faceBottom, palette()); }

void GradientButton::setBevelWidth(int width) {
    // A negative width counts as 0, which leaves out the bevel and makes the corners square.
    m_bevel = std::max(0, width);
    update();
}

QSize GradientButton::sizeHint() const {
    const QSizeF glyph = GlyphLogicalSize(m_glyph);
    // With a bevel of 1 a glyph 20 wide gives 20 + 2 * 4 = 28, while one 16 wide gives 24 and is
    // raised to 25.
    return {std::max(25, int(glyph.width()) + 2 * (m_bevel + 3)),
            std::max(22, int(glyph.height()) + 2 * GlyphTop)};
}

void GradientButton::keyPressEvent(QKeyEvent* event) {
    // Enter clicks the focused button as Space does (Space is handled by the base class).
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A held key clicks once; its repeats are still accepted, so they do not travel on to the
        // parent. The keypad flag is masked out above because the keypad's Enter carries it.
        if (!event->isAutoRepeat()) click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void GradientButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = 2.0 * m_bevel;
    // The half-pixel inset puts the 1-pixel outline on pixel centres and keeps it inside the
    // widget.
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    // Face gradient over the whole shape.
    QPainterPath shape;
    shape.addRoundedRect(outer, radius, radius);
    QLinearGradient face(0, outer.top(), 0, outer.bottom());
    face.setColorAt(0, faceTop());
    face.setColorAt(1, faceBottom());
    painter.fillPath(shape, face);

    // The bevel ring: light on the upper-left, dark on the lower-right; swapped while pressed.
    if (m_bevel > 0) {
        const QColor light = ToQColor(m_colours.light, palette());
        const QColor dark = ToQColor(m_colours.dark, palette());
        const bool sunken = isDown();
        const QColor& upperLeft = sunken ? dark : light;
        const QColor& lowerRight = sunken ? light : dark;
        // One pixel further in than the outline, which is drawn later along the edge of the shape.
        const QRectF ring = outer.adjusted(1, 1, -1, -1);
        // Each pass draws one ring a pixel inside the last. With a bevel of 2 the rings start at
        // 1.5 and 2.5, and with the radius of 4 each line stops 2 pixels short of its corners,
        // leaving room for the rounding.
        for (int i = 0; i < m_bevel; ++i) {
            const QRectF r = ring.adjusted(i, i, -i, -i);
            painter.setPen(QPen(upperLeft, 1));
            painter.drawLine(QPointF(r.left() + radius / 2, r.top()),
                             QPointF(r.right() - radius / 2, r.top()));
            painter.drawLine(QPointF(r.left(), r.top() + radius / 2),
                             QPointF(r.left(), r.bottom() - radius / 2));
            painter.setPen(QPen(lowerRight, 1));
            painter.drawLine(QPointF(r.left() + radius / 2, r.bottom()),
                             QPointF(r.right() - radius / 2, r.bottom()));
            painter.drawLine(QPointF(r.right(), r.top() + radius / 2),
                             QPointF(r.right(), r.bottom() - radius / 2));
        }
    }

    // The thin darker outline around the shape.
    painter.setPen(QPen(ToQColor(m_colours.outline, palette()), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);

    painter.setRenderHint(QPainter::Antialiasing, false);
    if (!m_glyph.isNull()) {
        const QSizeF size = GlyphLogicalSize(m_glyph);
        // The rectangle is as high as the glyph, so centring works sideways only and the top stays
        // at GlyphTop. The glyph does not move while pressed; the swapped bevel alone shows it.
        DrawGlyphCentred(painter, QRectF(0, GlyphTop, width(), size.height()), m_glyph);
    }
}

} // namespace tintlore
