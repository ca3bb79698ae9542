/*
 * Paints a panel from a colour and a caption: the setters store a changed value and schedule a
 * repaint, and paintEvent() lays down fill, bevel and text in that order, each over the last. The
 * bevel and text colours are looked up in the palette at every paint.
 */
#include "ui/qt/controls/caption_panel.h"

#include "ui/qt/system_colours.h"

#include <QPainter>

namespace tintlore {

CaptionPanel::CaptionPanel(QWidget* parent) : QWidget(parent), m_color(palette().color(QPalette::Window)) {
    // Holds only while paintEvent() covers the whole rectangle, since Qt then skips erasing the
    // background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CaptionPanel::setColor(const QColor& color) {
    if (m_color == color) return;
    m_color = color;
    update();
}

void CaptionPanel::setCaption(const QString& caption) {
    if (m_caption == caption) return;
    m_caption = caption;
    update();
}

void CaptionPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, m_color);
    // Raised bevel: light on the top and left edges, dark on the bottom and right ones.
    p.setPen(ToQColor(clBtnHighlight, palette()));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn second, so the dark lines own the shared top-right and bottom-left corner pixels.
    p.setPen(ToQColor(clBtnShadow, palette()));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    p.drawText(r, Qt::AlignCenter, m_caption);
}

} // namespace tintlore
