#include "ui/qt/controls/flat_button.h"

#include <QPainter>
#include <QStyleOptionToolButton>

namespace tintlore {

FlatButton::FlatButton(QWidget* parent) : GlyphButton(parent) {
    // Checkable only so that QAbstractButton calls nextCheckState() between release and clicked();
    // the checked flag itself stays false, the down state is ours.
    setCheckable(true);
}

std::vector<FlatButton*> FlatButton::siblings() const {
    QWidget* parent = parentWidget();
    if (!parent) return {const_cast<FlatButton*>(this)};
    std::vector<FlatButton*> all;
    for (FlatButton* b : parent->findChildren<FlatButton*>(Qt::FindDirectChildrenOnly)) all.push_back(b);
    return all;
}

template <class Rule> void FlatButton::applyGroupRule(Rule rule) {
    const std::vector<FlatButton*> buttons = siblings();
    std::vector<FlatButtonState*> states;
    std::vector<bool> before;
    for (FlatButton* b : buttons) {
        states.push_back(&b->m_state);
        before.push_back(b->m_state.down);
    }
    rule(std::span<FlatButtonState* const>(states));
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->m_state.down != before[i]) buttons[i]->update();
}

void FlatButton::setGroupIndex(int index) {
    m_state.groupIndex = index;
    // Out of a group a button cannot stay down; a down member of a group raises the rest.
    setDownState(index != 0 && m_state.down);
}

void FlatButton::setDownState(bool down) {
    applyGroupRule([&](std::span<FlatButtonState* const> all) { SetFlatButtonDown(all, m_state, down); });
}

void FlatButton::nextCheckState() {
    // An up member goes down and raises the rest; a down member stays down.
    applyGroupRule([&](std::span<FlatButtonState* const> all) { ClickFlatButton(all, m_state); });
}

QSize FlatButton::sizeHint() const { return glyphSizeHint({23, 22}); }

void FlatButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool hot = underMouse() && isEnabled();
    const bool pressed = isDown() || m_state.down;
    if (hot || pressed) {
        QStyleOptionToolButton option;
        option.initFrom(this);
        option.state |= QStyle::State_AutoRaise;
        if (hot)
            option.state |= QStyle::State_MouseOver;
        else
            option.state &= ~QStyle::State_MouseOver;
        if (pressed) option.state |= QStyle::State_Sunken;
        if (m_state.down) option.state |= QStyle::State_On;
        if (!pressed) option.state |= QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, this);
    }
    drawGlyph(painter, pressed);
}

} // namespace tintlore
