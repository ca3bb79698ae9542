#pragma once
// Which key presses in the Try This box count as typing, and so drop the source.

#include <string_view>

namespace tintlore {

// A key press as the window reports it: the key where it matters, Ctrl, and the text it types.
struct KeyPress {
    enum class Key { Other, Backspace, Enter, Escape, Delete, Tab, Letter };
    Key key = Key::Other;
    bool control = false;
    // What the key types, as the platform reports it (empty for arrows and other non-typing keys).
    std::u16string_view text;
};

// True for a key that produces a character: a typed character, Backspace, Enter, Escape, and Ctrl
// with a letter (Ctrl+V among them). Delete, Tab, the arrows and other keys that type nothing do
// not, nor does a key whose text is the DEL character.
bool ProducesCharacter(const KeyPress& press);

} // namespace tintlore
