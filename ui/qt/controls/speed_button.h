#pragma once
// A push button with a centred glyph that never takes the keyboard focus.

#include "ui/qt/controls/glyph_button.h"

namespace tintlore {

class SpeedButton : public GlyphButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tintlore
