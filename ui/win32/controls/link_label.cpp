#include "ui/win32/controls/link_label.h"

#include <commctrl.h>

namespace tintlore::win32 {

LinkLabel::LinkLabel(const LinkLabelArgs& args) : background_(args.background) {
    createSystem(args, WC_LINK, 0);
}

int LinkLabel::idealWidth(int maxWidth) const {
    // LM_GETIDEALSIZE: the same message as LM_GETIDEALHEIGHT, the size written through lParam.
    SIZE ideal{};
    SendMessageW(hwnd(), LM_GETIDEALHEIGHT, static_cast<WPARAM>(maxWidth), reinterpret_cast<LPARAM>(&ideal));
    return ideal.cx > 0 ? ideal.cx : 0;
}

std::optional<LRESULT> LinkLabel::reflected(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        if (header.code != NM_CLICK && header.code != NM_RETURN) return std::nullopt;
        const std::wstring href = reinterpret_cast<const NMLINK&>(header).item.szUrl;
        if (onClick) onClick(href);
        return 0;
    }
    // The background is the stock DC brush in that colour: the control deletes the brush it is given
    // (Wine's does), which would take it away from the controls painted after it.
    if (message == WM_CTLCOLORSTATIC) return BackgroundBrush(reinterpret_cast<HDC>(wParam), background_);
    return std::nullopt;
}

} // namespace tintlore::win32
