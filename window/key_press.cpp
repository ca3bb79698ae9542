/*
 * Tells whether a key press yields a character, by the key's kind first and its text only where
 * the kind leaves that open.
 */
#include "window/key_press.h"

namespace tintlore {

namespace {

constexpr char16_t DelCharacter = u'\x7F';

} // namespace

bool ProducesCharacter(const KeyPress& press) {
    switch (press.key) {
    case KeyPress::Key::Backspace:
    case KeyPress::Key::Enter:
    case KeyPress::Key::Escape: return true;
    case KeyPress::Key::Delete:
    case KeyPress::Key::Tab: return false;
    case KeyPress::Key::Letter:
        // With Control held, a letter counts even when its text is empty.
        if (press.control) {
            return true;
        }
        break;
    case KeyPress::Key::Other: break;
    }
    return !press.text.empty() && press.text.front() != DelCharacter;
}

} // namespace tintlore
