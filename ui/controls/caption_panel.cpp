/*
 * Paints a filled panel with a raised edge and a centred caption; the setters store a value and
 * schedule a repaint only when it differs.
 */
#include "ui/controls/caption_panel.h"

#include "ui/system_colours.h"

#include <QPainter>

namespace tintlore {

CaptionPanel::CaptionPanel(QWidget* parent) : QWidget(parent), color_(ToQColor(clBtnFace, palette())) {
    // Qt no longer erases the background before painting, so paintEvent has to fill the whole
    // rectangle or stale pixels would remain.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CaptionPanel::setColor(const QColor& color) {
    if (color_ == color) return;
    color_ = color;
    update();
}

void CaptionPanel::setCaption(const QString& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    update();
}

void CaptionPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, color_);
    // Raised bevel: light on the top and left edges, dark on the bottom and right ones.
    p.setPen(ToQColor(clBtnHighlight, palette()));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(ToQColor(clBtnShadow, palette()));
    // The dark lines come last, so the shared top-right and bottom-left corner pixels end up dark.
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    p.drawText(r, Qt::AlignCenter, caption_);
}

} // namespace tintlore
