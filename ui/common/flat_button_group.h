#pragma once
// The flat buttons' exclusive group: buttons with the same non-zero group index on one parent. All-up
// is not allowed to the user: a click on the down member leaves it down. The program may raise any.

#include <span>

namespace tintlore {

struct FlatButtonState {
    int groupIndex = 0; // 0: in no group, never down
    bool down = false;
};

// A user's click (release inside after a press) on `clicked`, one of `siblings` (the flat buttons of
// its parent, itself included), before its click event fires: an up group member goes down and
// raises the others of its group; a down member stays down; a button in no group keeps its state.
void ClickFlatButton(std::span<FlatButtonState* const> siblings, FlatButtonState& clicked);

// The program sets the down state: down raises the other members of the group (a button in no group
// cannot go down); up raises just this one, leaving the group with no member down.
void SetFlatButtonDown(std::span<FlatButtonState* const> siblings, FlatButtonState& button, bool down);

} // namespace tintlore
