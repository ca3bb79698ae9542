#pragma once
// What TMainFrm needs from its own window: plain reads and writes of the named controls and its
// message dialog. Both windows (Qt and Win32) implement it, and the companion's GO a headless one;
// tests drive TMainFrm through a recording fake. No write here runs a handler. The platform's part is
// TMainFrmPlatform.

#include <string>
#include <string_view>

#include "core/colour.h"

namespace tintlore {

class TMainFrmView {
public:
    virtual ~TMainFrmView() = default;

    // Try This box (Edit1). Writing raises no key event.
    virtual std::u16string Edit1Text() const = 0;
    virtual void SetEdit1Text(std::u16string_view text) = 0;

    // Use Alpha box (UseAlphaCb).
    virtual bool UseAlphaChecked() const = 0;
    virtual void SetUseAlphaChecked(bool checked) = 0;

    // Result line (RealColorLbl).
    virtual std::u16string RealColorLblText() const = 0;
    virtual void SetRealColorLblText(std::u16string_view text) = 0;

    // Colour panel (ColourPanel): a colour value, system colours included.
    virtual void SetColourPanelColor(TColor color) = 0;
    virtual void SetColourPanelCaption(std::u16string_view caption) = 0;

    // The four like controls of the lookup rows, by index 1 to 4:
    // search box ComboBoxN, copy-down button CopyDownBtnN, source label IDlabelN.
    virtual std::u16string ComboBoxText(int index) const = 0;
    virtual void SetComboBoxText(int index, std::u16string_view text) = 0;
    virtual void RaiseCopyDownBtn(int index) = 0;
    virtual void SetIDlabelBold(int index, bool bold) = 0;

    // Source indicator (CurrentSourceIDlbl).
    virtual void SetCurrentSourceIDlblText(std::u16string_view text) = 0;
    virtual void SetCurrentSourceIDlblVisible(bool visible) = 0;

    // The message dialog (AdvSmoothMessageDialog1), freshly set up for each call: title, marked-up
    // text, one OK button; modal, returns when closed. Its anchor presses reach
    // TMainFrm::AdvSmoothMessageDialog1AnchorClick.
    virtual void ExecuteMessageDialog(std::u16string_view title, std::u16string_view text) = 0;
};

} // namespace tintlore
