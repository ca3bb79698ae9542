#include "ui/win32/error_box.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/notation.h"
#include "ui/win32/wide_text.h"

namespace tintlore {
namespace {

// Enough for every message the program writes itself; far more only ever comes from a pasted text.
constexpr std::size_t MaxShownChars = 2000;
constexpr int MaxShownLines = 30;
constexpr char16_t Ellipsis = u'\u2026';

std::u16string FromUtf8(const char* text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (length <= 1) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    wide.pop_back();
    return ToU16(wide);
}

char16_t LowerCase(char16_t c) {
    wchar_t w = static_cast<wchar_t>(c);
    CharLowerBuffW(&w, 1);
    return static_cast<char16_t>(w);
}

} // namespace

std::u16string ApplicationTitleFor(std::u16string_view exePath) {
    const std::size_t slash = exePath.find_last_of(u"\\/");
    std::u16string name(slash == std::u16string_view::npos ? exePath : exePath.substr(slash + 1));
    const std::size_t dot = name.find(u'.');
    if (dot != std::u16string::npos) name.resize(dot);
    for (std::size_t i = 1; i < name.size(); ++i) name[i] = LowerCase(name[i]);
    return name;
}

std::u16string ApplicationTitle() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return ApplicationTitleFor(ToU16(path));
}

std::u16string ErrorBoxText(std::u16string_view message) {
    std::u16string text(message);
    if (!text.empty() && text.back() > u'.') text += u'.';
    return text;
}

std::u16string ShownBoxText(std::u16string_view text, std::size_t maxChars, int maxLines) {
    std::size_t end = std::min(text.size(), maxChars);
    int lines = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == u'\n' && ++lines > maxLines) {
            end = i > 0 && text[i - 1] == u'\r' ? i - 1 : i;
            break;
        }
    }
    if (end == text.size()) return std::u16string(text);
    if (end > 0 && text[end - 1] >= 0xD800 && text[end - 1] <= 0xDBFF) --end;
    std::u16string shown(text.substr(0, end));
    shown += Ellipsis;
    return shown;
}

void ShowErrorBox(std::u16string_view message) {
    const std::u16string text = ShownBoxText(ErrorBoxText(message), MaxShownChars, MaxShownLines);
    const std::u16string caption = ApplicationTitle();
    // MessageBoxW shows its text as it is: no markup, and no "&" prefixes in a box's text.
    MessageBoxW(GetActiveWindow(), reinterpret_cast<const wchar_t*>(text.c_str()),
                reinterpret_cast<const wchar_t*>(caption.c_str()), MB_OK | MB_ICONERROR);
}

void RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const EConvertError& e) {
        ShowErrorBox(e.Message());
    } catch (const std::exception& e) {
        ShowErrorBox(FromUtf8(e.what()));
    }
}

} // namespace tintlore
