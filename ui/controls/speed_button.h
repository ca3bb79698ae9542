#pragma once
// A push button with a centred glyph that never takes the keyboard focus.

#include <QAbstractButton>
#include <QImage>

namespace tintlore {

class SpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget* parent = nullptr);

    // A glyph without alpha channel gets the colour of its bottom-left pixel as transparent.
    void setGlyph(const QImage& glyph);
    QImage glyph() const { return m_glyph; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_glyph;
};

} // namespace tintlore
