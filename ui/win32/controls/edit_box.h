#pragma once
// The system's single-line text box, without a length limit, that reports each character typed
// before it takes it; it may keep Enter and Escape for itself instead of the dialog keys.

#include "ui/win32/controls/control.h"

#include <functional>
#include <string>

namespace tintlore::win32 {

struct EditBoxArgs : ControlArgs {
    // Enter and Escape type into the box rather than pressing a default or cancel button.
    bool typesEnterAndEscape = false;
};

class EditBox : public Control {
public:
    explicit EditBox(const EditBoxArgs& args);

    // A character typed (WM_CHAR: Ctrl with a letter as its control character 1 to 26), before the
    // box takes it.
    std::function<void(wchar_t)> onChar;

    std::wstring text() const;
    void setText(const std::wstring& text);

private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    bool typesEnterAndEscape_;
};

} // namespace tintlore::win32
