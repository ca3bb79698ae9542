#pragma once
// A rounded, bevelled button with a vertical gradient face and a glyph near its top; it takes the
// Tab focus without drawing a focus mark.

#include <QAbstractButton>
#include <QColor>
#include <QImage>

namespace tintlore {

class GradientButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit GradientButton(QWidget* parent = nullptr);

    void setGlyph(const QImage& glyph); // the colour of its top-left pixel becomes transparent
    QImage glyph() const { return m_glyph; }
    void setFaceColors(const QColor& top, const QColor& bottom);
    QColor faceTop() const { return m_top; }
    QColor faceBottom() const { return m_bottom; }
    void setBevelWidth(int width);
    int bevelWidth() const { return m_bevel; }

    QSize sizeHint() const override;

    static constexpr int GlyphTop = 3;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage m_glyph;
    QColor m_top{0xD5, 0xE4, 0xF2};
    QColor m_bottom{0xC0, 0xDE, 0xFE};
    int m_bevel = 1;
};

} // namespace tintlore
