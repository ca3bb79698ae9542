#pragma once
// The texts of the default error box, which shows an error that escaped a handler: the window's box
// and the command-line companion's report use the same rule.

#include <cstddef>
#include <string>
#include <string_view>

namespace tintlore {

// The message with "." appended when its last character's code is above '.' (a letter, a digit or
// "?"); one ending in ".", "!", ")" or a blank, and an empty one, stay as they are.
std::u16string ErrorBoxText(std::u16string_view message);

// How much of a text a system box shows: enough for every message the program writes itself; far
// more only ever comes from a pasted text. Below MinShownChars a box never shortens further.
inline constexpr std::size_t MaxShownChars = 2000;
inline constexpr int MaxShownLines = 30;
inline constexpr std::size_t MinShownChars = 60;

// The part of `text` a box shows: at most `maxLines` lines (ended by LF; a CR before the cut goes
// too) and `maxChars` code units, a surrogate pair never split, with "…" where it was cut; a text
// within both limits comes back whole.
std::u16string ShownBoxText(std::u16string_view text, std::size_t maxChars = MaxShownChars,
                            int maxLines = MaxShownLines);

} // namespace tintlore
