#pragma once
// The system's check box that checks and unchecks itself on a click, on a background of a given colour.

#include "ui/win32/controls/control.h"

#include <functional>

namespace tintlore::win32 {

struct CheckBoxArgs : ControlArgs {
    COLORREF background = RGB(0xD5, 0xE4, 0xF2); // what shows around the box and the text
};

class CheckBox : public Control {
public:
    explicit CheckBox(const CheckBoxArgs& args);

    // After a click (or Space) has changed the check.
    std::function<void()> onClick;

    bool isChecked() const;
    void setChecked(bool checked); // no onClick

private:
    std::optional<LRESULT> reflected(UINT message, WPARAM wParam, LPARAM lParam) override;

    COLORREF background_;
};

} // namespace tintlore::win32
