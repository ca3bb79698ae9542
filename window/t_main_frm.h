#pragma once
// TMainFrm: the main window's state and every handler, written against TMainFrmView (its controls)
// and TMainFrmPlatform (boxes, clipboard, screen, launches, event loop).

#include <cstdint>
#include <string>
#include <string_view>

#include "core/colour.h"
#include "window/t_main_frm_platform.h"
#include "window/t_main_frm_view.h"

namespace tintlore {

class ConversionReports;

class TMainFrm {
public:
    TMainFrm(TMainFrmView& view, TMainFrmPlatform& platform);

    // The height modes' outer heights (title bar and frame included), fixed and never scaled, and
    // the collapsed strip's gap below the top of its monitor.
    static constexpr int RibbonHeight = 75;
    static constexpr int NormalHeight = 490;
    static constexpr int RibbonGapBelowMonitorTop = 5;

    // Creation event: does nothing, so the state at start is the declared one.
    void FormCreate() {}

    // GO and the flip.
    void GoBtnClick();
    void FlipBytesBtnClick();

    // Lookup sources.
    void CopyDownBtn1Click();
    void CopyDownBtn2Click();
    void CopyDownBtn3Click();
    void CopyDownBtn4Click();
    void Edit1KeyPress();
    void ClearInputsBtnClick();

    // Colour dialog round trip.
    void OpenColorChartBtnClick();

    // Clipboard copies from the result line's menu.
    void CopyColorNametoClipboard1Click();
    void CopyColorNumbertoClipboard1Click();
    void CopyColorHextoClipboard1Click();
    void CopyLabelFieldToClipboard(std::u16string_view text, int fieldIndex);

    // Height modes.
    void CollapseToRibbonBtnClick();
    void ExpandWindowClick();

    // Outside launches.
    std::u16string ExpandEnvStrings(std::u16string_view Astr) const;
    void jcpickerBtnClick();
    void LinkLabel1LinkClick(std::u16string_view Link);
    void LinkLabel2LinkClick(std::u16string_view Link);
    void EULAbtnClick();
    void AdvSmoothMessageDialog1AnchorClick(std::u16string_view Anchor);

    // Read-only views of the state, for the window and for tests.
    std::int32_t CurrentColorInt() const { return fCurrentColorInt; }
    const std::u16string& CurrentColorName() const { return fCurrentColorName; }
    std::int32_t CurrentSourceID() const { return fCurrentSourceID; }

private:
    // Hands HexToDelphi's beep to the platform and its messages to ShowMessageDialog.
    class HexReports;

    void ShowMessageDialog(std::u16string_view title, std::u16string_view text);
    // HexToDelphi for GO: the converted colour (0 after a failure, already reported); a success
    // also becomes fCurrentColorInt.
    TColor Convert(std::u16string_view hex, bool useAlpha, ConversionReports& reports);
    // Lookup source resets, shared by the clear button, the colour dialog and the Try This keys.
    void ClearInputs();
    void ResetSourceLabels();
    void ReleaseCopyDownButtons();
    // The copy-down routine of the four like buttons; index 1 to 4.
    void CopyDown(int index);
    // Starts the browser for a link or an anchor, if it is a web address at all.
    void OpenInBrowser(std::u16string_view link);
    std::u16string ExecutableFolderOfExe() const;

    TMainFrmView& view_;
    TMainFrmPlatform& platform_;
    std::int32_t fCurrentColorInt = 0;
    std::u16string fCurrentColorName;
    std::int32_t fCurrentSourceID = 0;
};

} // namespace tintlore
