#include "ui/controls/link_label.h"

#include <QMouseEvent>

namespace tintlore {

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::RichText);
    setOpenExternalLinks(false);  // the program decides what a link click opens
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    setFocusPolicy(Qt::NoFocus);  // after the interaction flags, which would give it click focus
    connect(this, &QLabel::linkActivated, this, &LinkLabel::linkClicked);
}

void LinkLabel::setCaption(const QString& html) {
    setText(html);
    adjustSize();
}

// Only the left button activates the link; the other buttons are passed on to the parent.
void LinkLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

} // namespace tintlore
