#pragma once
// The Windows side of start-up and outside launches: the launcher's show request and the shell call
// that starts an outside program. Windows only.

#include <string>
#include <string_view>

#include <windows.h>
// ShellExecuteW; not in <windows.h> under WIN32_LEAN_AND_MEAN
#include <shellapi.h>

#include "ui/common/show_request.h"

namespace tintlore {

// The request in this process's start-up information (GetStartupInfoW).
ShowRequest LauncherShowRequest();

// wchar_t is a UTF-16 code unit on Windows: the text is copied unit by unit, surrogates included.
std::wstring ToWide(std::u16string_view text);

using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);

// Starts `file` with the verb "open", owned by `owner`, with `parameters` handed over unchanged
// (none when empty), no working folder and SW_SHOWNORMAL. Nothing waits and the result is not read.
// `shellExecute` is there for tests.
void ShellExecuteOpen(HWND owner, std::u16string_view file, std::u16string_view parameters,
                      ShellExecuteFunction shellExecute = ::ShellExecuteW);

} // namespace tintlore
