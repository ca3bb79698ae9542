#pragma once
// A flat toolbar-style glyph button that may belong to an exclusive group of its siblings.

#include "ui/common/flat_button_group.h"
#include "ui/qt/controls/glyph_button.h"

#include <vector>

namespace tintlore {

class FlatButton : public GlyphButton {
    Q_OBJECT
public:
    explicit FlatButton(QWidget* parent = nullptr);

    // 0: no group. Buttons with the same non-zero index on the same parent form one exclusive group
    // in which a user's click never leaves all members up.
    void setGroupIndex(int index);
    int groupIndex() const { return m_state.groupIndex; }

    bool isDownState() const { return m_state.down; }
    // true presses this member and raises the others of its group (ignored outside a group, where a
    // button cannot stay down); false raises this one and leaves the group with none down.
    void setDownState(bool down);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override; // the group rule, applied just before clicked() fires

private:
    // This button and its flat siblings, whose states the group rule reads and sets.
    std::vector<FlatButton*> siblings() const;
    // Runs a group rule over the siblings' states and repaints those it changed.
    template <class Rule> void applyGroupRule(Rule rule);

    FlatButtonState m_state;
};

} // namespace tintlore
