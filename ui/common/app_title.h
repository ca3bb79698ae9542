#pragma once
// The application title, which the default error box shows as its caption: the executable's file
// name without its folder, cut before its first ".", first character unchanged and every later
// letter in lower case.

#include <string>
#include <string_view>

namespace tintlore {

// `exePath` may use "/" or "\\" between folders. Lower case covers ASCII, Latin-1, Greek and
// Cyrillic capitals, which is what an executable's name is written in.
std::u16string ApplicationTitleFor(std::u16string_view exePath);

} // namespace tintlore
