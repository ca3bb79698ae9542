#pragma once
// The default error box: what the window shows for an error that escapes a handler, and the one
// guard every handler runs through.

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

namespace tintlore {

// The application title of this process's executable (ApplicationTitleFor its path).
std::u16string ApplicationTitle();

// A modal system box (MessageBoxW with `type`) owned by `owner`, showing what fits of `text` on the
// owner's work area: long texts shortened and broken into lines as every box of the program does.
int ShowSystemBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type);

// Runs a handler; an error it lets escape (EscapedErrorText) is shown in the modal error box (stop
// icon, OK, caption the application title) over the active window, and the window goes on.
void RunGuarded(const std::function<void()>& handler);

} // namespace tintlore
