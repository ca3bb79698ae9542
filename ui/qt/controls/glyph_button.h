#pragma once
// What the flat and the speed button share: a glyph drawn centred, sinking with a pressed face, and
// no keyboard focus.

#include <QAbstractButton>
#include <QImage>

class QPainter;

namespace tintlore {

class GlyphButton : public QAbstractButton {
    Q_OBJECT
public:
    // A glyph without alpha channel gets the colour of its bottom-left pixel as transparent;
    // a glyph with an alpha channel is used as it is.
    void setGlyph(const QImage& glyph);
    QImage glyph() const { return m_glyph; }

protected:
    explicit GlyphButton(QWidget* parent);

    // The glyph with a 3-pixel margin all round, but at least `minimum`.
    QSize glyphSizeHint(QSize minimum) const;
    // The glyph centred, one pixel down and right while `sunken`.
    void drawGlyph(QPainter& painter, bool sunken) const;

private:
    QImage m_glyph;
};

} // namespace tintlore
