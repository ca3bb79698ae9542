/*
 * Wraps the system's check box: Windows keeps and toggles the check, while clicks and colour
 * requests sent to the parent come back through `reflected`.
 */
#include "ui/win32/controls/check_box.h"

#include <commctrl.h>

namespace tintlore::win32 {

CheckBox::CheckBox(const CheckBoxArgs& args) : background_(args.background) {
    createSystem(args, WC_BUTTONW, BS_AUTOCHECKBOX);
}

bool CheckBox::isChecked() const { return SendMessageW(hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckBox::setChecked(bool checked) {
    SendMessageW(hwnd(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

std::optional<LRESULT> CheckBox::reflected(UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        // BS_AUTOCHECKBOX has already toggled the check here, so a handler calling isChecked reads
        // the new state.
        if (onClick) onClick();
        return 0;
    }
    if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN)
        return BackgroundBrush(reinterpret_cast<HDC>(wParam), background_);
    return std::nullopt;
}

} // namespace tintlore::win32
