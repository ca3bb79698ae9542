/*
 * Keeps a group to one down button by raising its other members before the chosen one goes down.
 */
#include "ui/common/flat_button_group.h"

namespace tintlore {

void SetFlatButtonDown(std::span<FlatButtonState* const> siblings, FlatButtonState& button, bool down) {
    if (!down) {
        button.down = false;
        return;
    }
    if (button.groupIndex == 0) return;
    // Buttons are told apart by address, so siblings must point to the live states, not copies.
    for (FlatButtonState* other : siblings)
        if (other != &button && other->groupIndex == button.groupIndex) other->down = false;
    button.down = true;
}

void ClickFlatButton(std::span<FlatButtonState* const> siblings, FlatButtonState& clicked) {
    if (clicked.groupIndex != 0) SetFlatButtonDown(siblings, clicked, true);
}

} // namespace tintlore
