/*
 * Turns a handler value into a call on the main form, so the holder of the value need not know
 * which method it stands for. Each value selects one method, which runs to its end before control
 * returns to the caller.
 */
#include "ui/common/handlers.h"

#include "window/t_main_frm.h"

namespace tintlore {

void CallHandler(TMainFrm& frm, declaration::Handler handler, std::u16string_view argument) {
    using H = declaration::Handler;
    // With no default, a compiler that warns about unhandled enumerators can point out a newly
    // added one; without its case, that value would silently do nothing.
    switch (handler) {
    case H::None: return;
    case H::jcpickerBtnClick: return frm.jcpickerBtnClick();
    case H::CollapseToRibbonBtnClick: return frm.CollapseToRibbonBtnClick();
    case H::ExpandWindowClick: return frm.ExpandWindowClick();
    case H::CopyDownBtn1Click: return frm.CopyDownBtn1Click();
    case H::CopyDownBtn2Click: return frm.CopyDownBtn2Click();
    case H::CopyDownBtn3Click: return frm.CopyDownBtn3Click();
    case H::CopyDownBtn4Click: return frm.CopyDownBtn4Click();
    case H::ClearInputsBtnClick: return frm.ClearInputsBtnClick();
    case H::Edit1KeyPress: return frm.Edit1KeyPress();
    case H::FlipBytesBtnClick: return frm.FlipBytesBtnClick();
    case H::GoBtnClick: return frm.GoBtnClick();
    case H::OpenColorChartBtnClick: return frm.OpenColorChartBtnClick();
    case H::CopyColorNametoClipboard1Click: return frm.CopyColorNametoClipboard1Click();
    case H::CopyColorNumbertoClipboard1Click: return frm.CopyColorNumbertoClipboard1Click();
    case H::CopyColorHextoClipboard1Click: return frm.CopyColorHextoClipboard1Click();
    // The two link clicks and the anchor click are the cases that pass the argument on; it is a
    // view, so its text must outlive the call.
    case H::LinkLabel1LinkClick: return frm.LinkLabel1LinkClick(argument);
    case H::LinkLabel2LinkClick: return frm.LinkLabel2LinkClick(argument);
    case H::EULAbtnClick: return frm.EULAbtnClick();
    case H::AdvSmoothMessageDialog1AnchorClick: return frm.AdvSmoothMessageDialog1AnchorClick(argument);
    }
}

} // namespace tintlore
