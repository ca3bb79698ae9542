#pragma once
// The system's link control: text with anchor elements (<a href="...">), on a background of a given
// colour; a click or Enter on an anchor reports its href.

#include "ui/win32/controls/control.h"

#include <functional>
#include <string>

namespace tintlore::win32 {

struct LinkLabelArgs : ControlArgs {
    COLORREF background = RGB(0xD5, 0xE4, 0xF2);
};

class LinkLabel : public Control {
public:
    explicit LinkLabel(const LinkLabelArgs& args);

    // An anchor clicked or entered, with its href.
    std::function<void(const std::wstring& href)> onClick;

    // The width its text needs on one line, at most `maxWidth`, in pixels; 0 if it cannot tell.
    int idealWidth(int maxWidth) const;

private:
    std::optional<LRESULT> reflected(UINT message, WPARAM wParam, LPARAM lParam) override;

    COLORREF background_;
};

} // namespace tintlore::win32
