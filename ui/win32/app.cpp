#include "ui/win32/app.h"

#include <commctrl.h>

#include "ui/shell/shell.h"
#include "ui/win32/dpi.h"
#include "ui/win32/error_box.h"
#include "ui/win32/main_frm.h"

namespace tintlore {

int RunMessageLoop(HWND window, const std::function<HWND()>& tooltip) {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (tooltip && (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN))
            if (HWND tip = tooltip()) SendMessageW(tip, TTM_POP, 0, 0);
        if (IsDialogMessageW(window, &msg)) continue;
        TranslateMessage(&msg);
        // Handlers run inside their own guard; this catches what a window procedure lets escape
        // elsewhere, so the loop goes on.
        RunGuarded([&] { DispatchMessageW(&msg); });
    }
    return 0;
}

int RunApplication(HINSTANCE instance, const std::function<void()>& onFirstPaint) {
    EnablePerMonitorDpi();
    MainFrm window(instance);
    if (onFirstPaint) window.OnFirstPaint(onFirstPaint);
    window.Show(LauncherShowRequest());
    // The tooltip is made once the window is up.
    RunMessageLoop(window.handle(), [&window] { return window.Tooltip(); });
    return 0;
}

} // namespace tintlore
