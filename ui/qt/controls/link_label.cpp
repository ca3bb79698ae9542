#include "ui/qt/controls/link_label.h"

#include <QMouseEvent>

namespace tintlore {

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::RichText);
    setOpenExternalLinks(false); // the program decides what a link click opens
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    setFocusPolicy(Qt::NoFocus); // after the interaction flags, which would give it click focus
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(this, &QLabel::linkActivated, this, &LinkLabel::linkClicked);
}

void LinkLabel::setCaption(const QString& html) {
    setText(html);
    adjustSize();
}

// The label may be taller than its line of text; the whole height is the link's strip, so a
// press above or below the line counts as on it. Only the left button activates the link; the
// other buttons are passed on to the parent.
QMouseEvent LinkLabel::onTextLine(const QMouseEvent& event) const {
    const QPointF local(event.position().x(), height() / 2.0);
    return QMouseEvent(event.type(), local, mapToGlobal(local), event.button(), event.buttons(),
                       event.modifiers(), event.pointingDevice());
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    QMouseEvent onLine = onTextLine(*event);
    QLabel::mousePressEvent(&onLine);
    event->setAccepted(onLine.isAccepted());
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event) {
    QMouseEvent onLine = onTextLine(*event);
    QLabel::mouseMoveEvent(&onLine);
    event->setAccepted(onLine.isAccepted());
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    QMouseEvent onLine = onTextLine(*event);
    QLabel::mouseReleaseEvent(&onLine);
    event->setAccepted(onLine.isAccepted());
}

} // namespace tintlore
