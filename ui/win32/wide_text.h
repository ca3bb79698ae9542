#pragma once
// UTF-16 texts of the core and window layers to and from the system's wide strings.

#include <windows.h>

#include <string>
#include <string_view>

namespace tintlore {

inline std::u16string ToU16(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

// The whole text of a window, however long.
inline std::u16string WindowTextOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return ToU16(text);
}

} // namespace tintlore
