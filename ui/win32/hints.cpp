#include "ui/win32/hints.h"

#include <commctrl.h>

#include "ui/common/hint_timing.h"

namespace tintlore {

Hints::~Hints() {
    if (tooltip_) DestroyWindow(tooltip_);
}

void Hints::create() {
    tooltip_ = CreateWindowExW(
        WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner_, nullptr, GetModuleHandleW(nullptr), nullptr);
    const HintTiming timing = ApplicationHintTiming;
    SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(timing.pause, 0));
    SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(timing.hidePause, 0));
    SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_RESHOW, MAKELPARAM(timing.shortPause, 0));
    // Line breaks only where the hint has them: a tip may be as wide as the monitor.
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromWindow(owner_, MONITOR_DEFAULTTONEAREST), &info);
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, info.rcMonitor.right - info.rcMonitor.left);
}

void Hints::add(HWND control, const std::wstring& text) {
    if (!tooltip_) create();
    std::wstring copy = text; // the tooltip keeps its own copy; the message wants a writable one
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = owner_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = copy.data();
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

} // namespace tintlore
