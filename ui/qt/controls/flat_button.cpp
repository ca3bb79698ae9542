#include "ui/qt/controls/flat_button.h"

#include <QPainter>
#include <QStyleOptionToolButton>

namespace tintlore {

FlatButton::FlatButton(QWidget* parent) : GlyphButton(parent) {
    // Checkable only so that QAbstractButton calls nextCheckState() between release and clicked();
    // the checked flag itself stays false, the down state is ours.
    setCheckable(true);
}

void FlatButton::setGroupIndex(int index) {
    m_groupIndex = index;
    if (m_groupIndex == 0)
        setDownState(false);
    else if (m_downState)
        raiseOtherMembers();
}

void FlatButton::setDownState(bool down) {
    if (down && m_groupIndex == 0) return;
    if (down) raiseOtherMembers();
    if (m_downState == down) return;
    m_downState = down;
    update();
}

void FlatButton::raiseOtherMembers() {
    QWidget* parent = parentWidget();
    if (!parent || m_groupIndex == 0) return;
    for (FlatButton* other : parent->findChildren<FlatButton*>(Qt::FindDirectChildrenOnly)) {
        if (other != this && other->m_groupIndex == m_groupIndex && other->m_downState) {
            other->m_downState = false;
            other->update();
        }
    }
}

void FlatButton::nextCheckState() {
    // An up member goes down and raises the rest; a down member stays down.
    if (m_groupIndex != 0) setDownState(true);
}

QSize FlatButton::sizeHint() const { return glyphSizeHint({23, 22}); }

void FlatButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool hot = underMouse() && isEnabled();
    const bool pressed = isDown() || m_downState;
    if (hot || pressed) {
        QStyleOptionToolButton option;
        option.initFrom(this);
        option.state |= QStyle::State_AutoRaise;
        if (hot)
            option.state |= QStyle::State_MouseOver;
        else
            option.state &= ~QStyle::State_MouseOver;
        if (pressed) option.state |= QStyle::State_Sunken;
        if (m_downState) option.state |= QStyle::State_On;
        if (!pressed) option.state |= QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, this);
    }
    drawGlyph(painter, pressed);
}

} // namespace tintlore
