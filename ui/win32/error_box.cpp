#include "ui/win32/error_box.h"

#include <stdexcept>
#include <string>

#include "core/notation.h"
#include "ui/common/app_title.h"
#include "ui/common/error_text.h"
#include "ui/win32/wide_text.h"

namespace tintlore {
namespace {

std::u16string FromUtf8(const char* text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (length <= 1) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    wide.pop_back();
    return ToU16(wide);
}

} // namespace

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

void ShowErrorBox(std::u16string_view message) {
    const std::u16string text = ShownBoxText(ErrorBoxText(message));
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
