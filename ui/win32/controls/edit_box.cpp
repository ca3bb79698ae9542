#include "ui/win32/controls/edit_box.h"

#include <commctrl.h>

namespace tintlore::win32 {

EditBox::EditBox(const EditBoxArgs& args) : typesEnterAndEscape_(args.typesEnterAndEscape) {
    createSystem(args, WC_EDITW, ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE);
    // No length limit: 0 lifts the default of 32767 to the largest the box takes.
    SendMessageW(hwnd(), EM_SETLIMITTEXT, 0, 0);
}

std::wstring EditBox::text() const { return WindowText(hwnd()); }

void EditBox::setText(const std::wstring& text) { SetWindowTextW(hwnd(), text.c_str()); }

LRESULT EditBox::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE && typesEnterAndEscape_) {
        // The dialog keys would take Enter and Escape otherwise.
        LRESULT code = Control::handleMessage(message, wParam, lParam);
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) &&
            (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    if (message == WM_CHAR && onChar) onChar(static_cast<wchar_t>(wParam));
    return Control::handleMessage(message, wParam, lParam);
}

} // namespace tintlore::win32
