#pragma once
// A rounded, bevelled button with a vertical gradient face and a glyph near its top; it takes the
// Tab focus without drawing a focus mark.

#include <QAbstractButton>
#include <QColor>
#include <QImage>

#include "ui/common/button_faces.h"

namespace tintlore {

class GradientButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit GradientButton(QWidget* parent = nullptr);

    void setGlyph(const QImage& glyph); // the colour of its top-left pixel becomes transparent
    QImage glyph() const { return m_glyph; }
    // The face, bevel and outline colours (ordinary colours, not system ones).
    void setFaceColors(const GradientColours& colours);
    QColor faceTop() const;
    QColor faceBottom() const;
    void setBevelWidth(int width);
    int bevelWidth() const { return m_bevel; }

    QSize sizeHint() const override;

    static constexpr int GlyphTop = GradientGlyphTop;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage m_glyph;
    GradientColours m_colours;
    int m_bevel = 1;
};

} // namespace tintlore
