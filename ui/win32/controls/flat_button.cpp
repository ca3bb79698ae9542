/*
 * Draws a toolbar-like button and keeps its down state in step with the other flat buttons of the
 * same parent. No list of members is stored: a click or setDown collects the siblings afresh, lets
 * the group rule change their states, and repaints the ones whose down state differs afterwards.
 * Painting then reads that state together with hot and pressed.
 */
#include "ui/win32/controls/flat_button.h"

#include "ui/win32/controls/faces.h"

#include <vsstyle.h>

namespace tintlore::win32 {

FlatButton::FlatButton(const FlatButtonArgs& args)
    : GlyphButton(args.glyph, L"TOOLBAR"), state_{args.groupIndex, false} {
    createButton(args, L"TintloreFlatButton");
}

std::vector<FlatButton*> FlatButton::siblings() const {
    std::vector<FlatButton*> buttons;
    HWND parent = GetParent(hwnd());
    // Walks the parent's direct children, this button among them; a window that is no FlatButton
    // fails the cast and is skipped.
    for (HWND sibling = GetWindow(parent, GW_CHILD); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT))
        if (auto* button = dynamic_cast<FlatButton*>(Control::FromHwnd(sibling))) buttons.push_back(button);
    return buttons;
}

void FlatButton::applyToSiblings(const std::function<void(std::span<FlatButtonState* const>)>& change) {
    const std::vector<FlatButton*> buttons = siblings();
    std::vector<FlatButtonState*> states;
    std::vector<bool> before;
    // The three lists run in parallel, so index i means the same button in each when the old and
    // new states are compared.
    for (FlatButton* button : buttons) {
        states.push_back(&button->state_);
        before.push_back(button->state_.down);
    }
    change(states);
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->state_.down != before[i]) buttons[i]->invalidate();
}

void FlatButton::setDown(bool down) {
    applyToSiblings(
        [&](std::span<FlatButtonState* const> states) { SetFlatButtonDown(states, state_, down); });
}

void FlatButton::beforeClick() {
    applyToSiblings([&](std::span<FlatButtonState* const> states) { ClickFlatButton(states, state_); });
}

void FlatButton::paint(HDC dc, const RECT& client) {
    PaintParentBackground(hwnd(), dc, client);
    const bool hot = isHot();
    const bool down = state_.down;
    const bool pressed = isPressed() || down;
    if (theme()) {
        // Pressed wins over down, and down over hot. State 0, a button at rest, draws no face and
        // leaves the parent's background showing.
        int state = 0;
        if (isPressed())
            state = TS_PRESSED;
        else if (down)
            state = hot ? TS_HOTCHECKED : TS_CHECKED;
        else if (hot)
            state = TS_HOT;
        if (state) DrawThemeBackground(theme(), dc, TP_BUTTON, state, &client, nullptr);
    } else if (pressed) {
        RECT edge = client;
        DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    } else if (hot) {
        RECT edge = client;
        DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
    }
    RECT glyphRect = client;
    // A button that is held or down shows its glyph one pixel further right and lower.
    if (pressed) OffsetRect(&glyphRect, 1, 1);
    glyph().drawCentred(dc, glyphRect);
}

} // namespace tintlore::win32
