/*
 * Draws a push button as the style's bevel with a glyph on top, taking the pressed look from
 * isDown() at each paint.
 */
#include "ui/qt/controls/speed_button.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace tintlore {

SpeedButton::SpeedButton(QWidget* parent) : GlyphButton(parent) {}

QSize SpeedButton::sizeHint() const { return glyphSizeHint({24, 24}); }

void SpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    if (isDown())
        option.state |= QStyle::State_Sunken;
    else
        option.state |= QStyle::State_Raised;
    if (!underMouse()) option.state &= ~QStyle::State_MouseOver;
    // initFrom sets this flag when the widget has focus; cleared, the style draws no focus look.
    option.state &= ~QStyle::State_HasFocus;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    drawGlyph(painter, isDown());
}

} // namespace tintlore
