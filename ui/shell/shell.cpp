/*
 * Reads the show command the launcher left in this process's start-up information, and hands
 * requests to start outside programs to the Windows shell with their texts as wide strings.
 */
#include "ui/shell/shell.h"

#include <shellapi.h>

namespace tintlore {

static_assert(SW_SHOWMAXIMIZED == 3 && SW_SHOWMINNOACTIVE == 7, "the show commands ShowRequestFor knows");
static_assert(sizeof(wchar_t) == sizeof(char16_t));

ShowRequest LauncherShowRequest() {
    STARTUPINFOW info{};
    info.cb = sizeof(info);
    GetStartupInfoW(&info);
    return ShowRequestFor((info.dwFlags & STARTF_USESHOWWINDOW) != 0, info.wShowWindow);
}

std::wstring ToWide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

void ShellExecuteOpen(HWND owner, std::u16string_view file, std::u16string_view parameters,
                      ShellExecuteFunction shellExecute) {
    // The copies give the shell call terminated strings, which a string view does not promise.
    const std::wstring wideFile = ToWide(file);
    const std::wstring wideParameters = ToWide(parameters);
    shellExecute(owner, L"open", wideFile.c_str(), wideParameters.empty() ? nullptr : wideParameters.c_str(),
                 nullptr, SW_SHOWNORMAL);
}

} // namespace tintlore
