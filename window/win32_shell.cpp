/*
 * Translates the launcher's show command into a ShowRequest and opens files through the shell.
 * ShowRequestFor uses its own constants, so it builds without the Windows headers;
 * LauncherShowRequest feeds it from the process's startup information.
 */
#include "window/win32_shell.h"

#ifdef _WIN32
#include <shellapi.h>
#endif

namespace tintlore {

namespace {
constexpr unsigned ShowMaximized = 3;     // SW_SHOWMAXIMIZED
constexpr unsigned ShowMinNoActivate = 7; // SW_SHOWMINNOACTIVE
} // namespace

ShowRequest ShowRequestFor(bool commandGiven, unsigned showCommand) {
    if (!commandGiven) {
        return ShowRequest::Normal;
    }
    switch (showCommand) {
    case ShowMaximized: return ShowRequest::Maximized;
    case ShowMinNoActivate: return ShowRequest::Minimized;
    default: return ShowRequest::Normal;
    }
}

#ifdef _WIN32

static_assert(ShowMaximized == SW_SHOWMAXIMIZED && ShowMinNoActivate == SW_SHOWMINNOACTIVE);
// ToWide copies unit by unit, which keeps UTF-16 text intact only while both types have the same
// size.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

ShowRequest LauncherShowRequest() {
    STARTUPINFOW info{};
    info.cb = sizeof(info);
    GetStartupInfoW(&info);
    // wShowWindow means something only when this flag is set.
    return ShowRequestFor((info.dwFlags & STARTF_USESHOWWINDOW) != 0, info.wShowWindow);
}

std::wstring ToWide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

void ShellExecuteOpen(HWND owner, std::u16string_view file, std::u16string_view parameters,
                      ShellExecuteFunction shellExecute) {
    // A view need not end in a null character, so both texts are copied into strings that last
    // through the call.
    const std::wstring wideFile = ToWide(file);
    const std::wstring wideParameters = ToWide(parameters);
    shellExecute(owner, L"open", wideFile.c_str(), wideParameters.empty() ? nullptr : wideParameters.c_str(),
                 nullptr, SW_SHOWNORMAL);
}

#endif

} // namespace tintlore
