#pragma once
// The default error box: what the window shows for an error that escapes a handler, and the one
// guard every handler runs through.

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

namespace tintlore {

// The application title: the executable's file name without its folder, cut before its first ".",
// first character unchanged and every later letter in lower case.
std::u16string ApplicationTitleFor(std::u16string_view exePath);
// The title of this process's executable.
std::u16string ApplicationTitle();

// The message with a "." added when its last character comes after "." in code order.
std::u16string ErrorBoxText(std::u16string_view message);
// The part of a long text a box shows: at most `maxChars` units and `maxLines` lines, an ellipsis
// marking the cut; a surrogate pair is never split.
std::u16string ShownBoxText(std::u16string_view text, std::size_t maxChars, int maxLines);

// The modal error box (stop icon, OK, caption the application title) over the active window.
void ShowErrorBox(std::u16string_view message);

// Runs a handler; an error it lets escape is shown in the error box and the window goes on.
void RunGuarded(const std::function<void()>& handler);

} // namespace tintlore
