// Which keys in the Try This box drop the source.

#include <gtest/gtest.h>

#include "window/key_press.h"

namespace tintlore {
namespace {

using Key = KeyPress::Key;

// A row pairs a key press with the answer expected of ProducesCharacter, and the label names the
// row when it fails.
struct KeyCase {
    const char* label;
    // The braces hold the key, a flag that is true in the Ctrl rows, and the reported text.
    KeyPress press;
    // Text alone does not decide this: Backspace and Ctrl with a letter count even when the text
    // is empty, while Tab, Delete and any key reporting 0x7F do not.
    bool producesCharacter;
};

// The texts are what the platform reports for each key.
const KeyCase Cases[] = {
    {"a typed letter", {Key::Letter, false, u"a"}, true},
    {"a typed digit", {Key::Other, false, u"7"}, true},
    {"a typed dollar", {Key::Other, false, u"$"}, true},
    {"Backspace", {Key::Backspace, false, u"\b"}, true},
    {"Backspace reporting no text", {Key::Backspace, false, u""}, true},
    {"Enter", {Key::Enter, false, u"\r"}, true},
    {"Escape", {Key::Escape, false, u"\x1B"}, true},
    {"Ctrl+V", {Key::Letter, true, u"\x16"}, true},
    {"Ctrl+letter reporting no text", {Key::Letter, true, u""}, true},
    {"Delete", {Key::Delete, false, u"\x7F"}, false},
    {"Tab", {Key::Tab, false, u"\t"}, false},
    {"Ctrl+Tab", {Key::Tab, true, u"\t"}, false},
    {"an arrow", {Key::Other, false, u""}, false},
    {"Ctrl with an arrow", {Key::Other, true, u""}, false},
    {"Shift alone", {Key::Other, false, u""}, false},
    {"DEL from another key", {Key::Other, false, u"\x7F"}, false},
    {"Ctrl with a digit", {Key::Other, true, u""}, false},
};

TEST(ProducesCharacter, KeyTable) {
    for (const KeyCase& c : Cases) {
        // EXPECT rather than ASSERT, so one wrong row does not hide those after it.
        EXPECT_EQ(ProducesCharacter(c.press), c.producesCharacter) << c.label;
    }
}

} // namespace
} // namespace tintlore
