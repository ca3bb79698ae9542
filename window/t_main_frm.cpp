/*
 * Runs the main window's buttons by reading controls through the view, working out new text or
 * state and writing it back. A value from a copy-down row or the colour dialog goes into the Try
 * This box, GO converts it and writes the result line, and the clipboard handlers read their
 * fields back out of that line. fCurrentSourceID links these steps: it tells GO which byte order
 * the text has and whether the looked-up name is to be kept. Typing, clearing and the colour
 * dialog set it back to 0.
 */
#include "window/t_main_frm.h"

#include <cstdint>
#include <string>

#include "core/catalogues.h"
#include "core/idents.h"
#include "core/notation.h"
#include "core/text.h"
#include "markup/markup.h"
#include "window/launch_rules.h"
#include "window/result_line.h"

namespace tintlore {

namespace {

constexpr int CopyDownCount = 4;

constexpr std::u16string_view EdgePath = u"C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe";
constexpr std::u16string_view NotepadPath = u"Notepad.exe";
constexpr std::u16string_view PickerDownloadHref = u"annystudio.com/software/colorpicker/";
constexpr std::u16string_view PickerDownloadText = u"annystudio.com/software/colorpicker";

// The source indicator's caption for copy-down row `index`, "1>>" to "4>>".
std::u16string SourceIndicatorText(int index) {
    return FormatDecimal(static_cast<std::uint32_t>(index)) + u">>";
}

} // namespace

// Being nested, it can reach the form's private members. It holds only a reference, so it must not
// outlive the form; GO makes one on the stack for each conversion.
class TMainFrm::HexReports final : public ConversionReports {
public:
    explicit HexReports(TMainFrm& form) : form_(form) {}
    void Beep() override { form_.platform_.Beep(); }
    void ShowMessageDialog(std::u16string_view title, std::u16string_view text) override {
        form_.ShowMessageDialog(title, text);
    }

private:
    TMainFrm& form_;
};

TMainFrm::TMainFrm(TMainFrmView& view, TMainFrmPlatform& platform) : view_(view), platform_(platform) {}

void TMainFrm::ShowMessageDialog(std::u16string_view title, std::u16string_view text) {
    view_.ExecuteMessageDialog(title, text);
}

TColor TMainFrm::Convert(std::u16string_view hex, bool useAlpha, ConversionReports& reports) {
    const HexConversion result = HexToDelphi(hex, useAlpha, reports);
    // A failed conversion leaves the last good colour in place, and the colour dialog later opens
    // on that one.
    if (result.succeeded) {
        fCurrentColorInt = result.value;
    }
    return result.value;
}

// ---- GO and the flip ----

void TMainFrm::GoBtnClick() {
    const std::u16string text = view_.Edit1Text();
    if (IsBlank(text)) {
        ShowMessageDialog(u"Problem!", u"\"Try This\" cannot be empty when processing GO!");
        return;
    }

    HexReports reports(*this);
    TColor converted = 0;
    if (text.find(u'$') != std::u16string::npos) {
        // The VCL catalogues write $BBGGRR; the conversion reads RGB order.
        const bool vclSource = fCurrentSourceID == 1 || fCurrentSourceID == 2;
        // Only the copy handed to the conversion is swapped. For "$000000FF" from a VCL row it
        // reads "$00FF0000", while the box keeps its text and the result line still shows 255.
        const std::u16string toConvert = vclSource ? SwapHexByteOrder(text) : text;
        converted = Convert(toConvert, view_.UseAlphaChecked(), reports);
    } else {
        view_.SetUseAlphaChecked(true);
        // A refused text escapes to the application's error box.
        const std::int64_t number = TextToInt64(text);
        // The cast keeps the low 32 bits, so 255 becomes "$000000FF" and -1 becomes "$FFFFFFFF".
        // The hex then replaces the number in the box, so a second GO takes the branch for "$"
        // text.
        const std::u16string hex = u"$" + FormatHex8(static_cast<std::uint32_t>(number));
        converted = Convert(hex, true, reports);
        view_.SetEdit1Text(hex);
        platform_.ProcessMessages();
    }

    // Read again: the pass of pending events above may have changed the box.
    const auto tryThisNumber = static_cast<std::uint32_t>(TextToInt64(view_.Edit1Text()));

    // With a source set, the name came from the copy-down row and is kept. Without one, the name
    // is looked up by the converted colour, and the fallback text is made from the number in the
    // box.
    if (fCurrentSourceID == 0) {
        if (const auto ident = ColorToIdent(converted)) {
            fCurrentColorName = std::u16string(*ident);
        } else {
            fCurrentColorName = ColorToString(FromUnsigned(tryThisNumber));
        }
    }

    view_.SetRealColorLblText(FormatResultLine(fCurrentColorName, tryThisNumber));

    // A name found in the table decides the panel's colour by its own value; the converted colour
    // is used only for names without an entry.
    const auto tableColor = IdentToColor(fCurrentColorName);
    view_.SetColourPanelColor(tableColor ? *tableColor : converted);
    view_.SetColourPanelCaption(fCurrentColorName);

    platform_.ProcessMessages();
    platform_.Repaint();
}

// Writing the box raises no key event, so the source stays set and GO still treats the text as
// coming from that row.
void TMainFrm::FlipBytesBtnClick() { view_.SetEdit1Text(SwapHexByteOrder(view_.Edit1Text())); }

// ---- Lookup sources ----

void TMainFrm::CopyDownBtn1Click() { CopyDown(1); }
void TMainFrm::CopyDownBtn2Click() { CopyDown(2); }
void TMainFrm::CopyDownBtn3Click() { CopyDown(3); }
void TMainFrm::CopyDownBtn4Click() { CopyDown(4); }

void TMainFrm::CopyDown(int index) {
    // Clearing first removes the previous row's bold label and leaves the source at 0, which is
    // what the early return for an empty value relies on.
    ResetSourceLabels();
    const std::u16string boxText = view_.ComboBoxText(index);
    const LookupItem item = SplitLookupItem(boxText);

    view_.SetEdit1Text(item.value);
    view_.SetRealColorLblText(item.name);
    fCurrentColorName = std::u16string(item.name);
    // Nine characters is the alpha form $AARRGGBB.
    view_.SetUseAlphaChecked(item.value.size() == 9);

    // By now the box, the result line and the name already hold the split item. Without a value
    // there is nothing to name as a source, so the button comes back up and no row is marked.
    if (item.value.empty()) {
        view_.RaiseCopyDownBtn(index);
        return;
    }
    view_.SetIDlabelBold(index, true);
    fCurrentSourceID = index;
    view_.SetCurrentSourceIDlblText(SourceIndicatorText(index));
    view_.SetCurrentSourceIDlblVisible(true);
}

// The key is not passed in, so the caller must filter out keys that type nothing. The colour name
// and the result line stay as they are.
void TMainFrm::Edit1KeyPress() {
    ResetSourceLabels();
    ReleaseCopyDownButtons();
}

void TMainFrm::ClearInputsBtnClick() { ClearInputs(); }

// The Try This box, the Use Alpha box, the panel's colour and fCurrentColorInt are not touched
// here; the colour dialog's handler writes the two boxes itself afterwards.
void TMainFrm::ClearInputs() {
    for (int index = 1; index <= CopyDownCount; ++index) {
        view_.SetComboBoxText(index, u"");
    }
    view_.SetColourPanelCaption(u"Colour Panel");
    view_.SetRealColorLblText(u"");
    fCurrentColorName.clear();
    ResetSourceLabels();
    ReleaseCopyDownButtons();
}

// CopyDown calls this without ReleaseCopyDownButtons, so resetting the labels must not raise the
// button just pressed.
void TMainFrm::ResetSourceLabels() {
    for (int index = 1; index <= CopyDownCount; ++index) {
        view_.SetIDlabelBold(index, false);
    }
    fCurrentSourceID = 0;
    view_.SetCurrentSourceIDlblVisible(false);
}

void TMainFrm::ReleaseCopyDownButtons() {
    for (int index = 1; index <= CopyDownCount; ++index) {
        view_.RaiseCopyDownBtn(index);
    }
    fCurrentSourceID = 0;
    view_.SetCurrentSourceIDlblVisible(false);
}

// ---- Colour dialog round trip ----

void TMainFrm::OpenColorChartBtnClick() {
    // A cancelled dialog returns the colour it was given, so it cannot be told from a pick of the
    // same colour. The question below therefore appears in both cases, and only its answer
    // decides.
    const TColor picked = platform_.ExecuteColorDialog(fCurrentColorInt);
    if (!platform_.ConfirmYesNo(u"Use colour choice ?", u"Please confirm.")) {
        return;
    }
    // This must come before GO: it sets the source to 0, without which GO would swap the bytes a
    // second time for a VCL row. A picked red, $000000FF, is written to the box as "$00FF0000".
    ClearInputs();
    view_.SetUseAlphaChecked(true);
    // $00BBGGRR turned into the alpha form $00RRGGBB, as if typed.
    view_.SetEdit1Text(SwapHexByteOrder(u"$" + FormatHex8(AsUnsigned(picked))));
    platform_.ProcessMessages();
    GoBtnClick();
}

// ---- Clipboard copies ----

void TMainFrm::CopyColorNametoClipboard1Click() {
    const std::u16string line = view_.RealColorLblText();
    if (IsBlank(line)) {
        return;
    }
    CopyLabelFieldToClipboard(line, 0);
}

void TMainFrm::CopyColorNumbertoClipboard1Click() {
    const std::u16string line = view_.RealColorLblText();
    if (IsBlank(line)) {
        return;
    }
    CopyLabelFieldToClipboard(line, 1);
}

void TMainFrm::CopyColorHextoClipboard1Click() {
    const std::u16string line = view_.RealColorLblText();
    if (IsBlank(line)) {
        return;
    }
    // The shortened line is a temporary that lives until the call returns, long enough for the
    // field viewed inside it to reach the clipboard.
    CopyLabelFieldToClipboard(DeleteFirstParentheses(line), 2);
}

void TMainFrm::CopyLabelFieldToClipboard(std::u16string_view text, int fieldIndex) {
    if (IsBlank(text)) {
        return;
    }
    // A line that GO did not write, such as the bare name left by a copy-down, yields no field and
    // brings up the message, whereas a blank line is passed over silently.
    const auto field = ResultLineField(text, fieldIndex);
    if (!field) {
        ShowMessageDialog(u"Problem!", u"You must process with GO before you can do this!");
        return;
    }
    platform_.SetClipboardText(*field);
}

// ---- Height modes ----

void TMainFrm::CollapseToRibbonBtnClick() {
    if (platform_.WindowMaximized()) {
        return;
    }
    // The monitor is the one under the cursor, which need not be the one holding the window. Its
    // top may be negative: at -1080 the strip goes to -1075.
    const MonitorArea monitor = platform_.MonitorNearest(platform_.CursorPos());
    platform_.SetWindowHeight(RibbonHeight);
    platform_.SetWindowTop(monitor.top + RibbonGapBelowMonitorTop);
}

// Centres the window vertically on the cursor's monitor: with top 0 and height 1080 the new top is
// 295. A window already at normal height is not moved.
void TMainFrm::ExpandWindowClick() {
    const MonitorArea monitor = platform_.MonitorNearest(platform_.CursorPos());
    if (platform_.WindowHeight() == NormalHeight) {
        return;
    }
    platform_.SetWindowHeight(NormalHeight);
    // Integer division truncates toward zero, also for monitors lower than the window.
    platform_.SetWindowTop(monitor.top + (monitor.height - NormalHeight) / 2);
}

// ---- Outside launches ----

std::u16string TMainFrm::ExecutableFolderOfExe() const {
    return std::u16string(ExecutableFolder(platform_.ExeName()));
}

// Only the %AppPath% placeholder is replaced; no environment variable is read.
std::u16string TMainFrm::ExpandEnvStrings(std::u16string_view Astr) const {
    return ExpandAppPath(Astr, ExecutableFolderOfExe());
}

void TMainFrm::jcpickerBtnClick() {
    const std::u16string folder = ExpandEnvStrings(u"%AppPath%");
    const std::u16string pickerPath = folder + u"jcpicker.exe";
    // ShellOpen does not report failures, so a missing picker has to be noticed before the launch.
    if (platform_.FileExists(pickerPath)) {
        platform_.ShellOpen(pickerPath, u"");
        return;
    }
    std::u16string text = u"jcpicker.exe was not found in current folder.\r\n(";
    // The folder is not our text: escaped, it cannot add markup or an anchor to the notice.
    text += EscapeMarkup(folder);
    text += u")";
    text += u"\r\n\r\n";
    text += u"You can find the <strong> Just Color Picker</strong> download at ";
    text += u"\r\n";
    text += u"<a href=\"";
    text += PickerDownloadHref;
    text += u"\">";
    text += PickerDownloadText;
    text += u"</a>";
    ShowMessageDialog(u"Third party file needed!", text);
}

// The link and anchor handlers all pass through here, so the address rule holds for each of them.
// A refused link does nothing and shows no message.
void TMainFrm::OpenInBrowser(std::u16string_view link) {
    if (const auto address = WebAddressToOpen(link)) {
        platform_.ShellOpen(EdgePath, *address);
    }
}

void TMainFrm::LinkLabel1LinkClick(std::u16string_view Link) { OpenInBrowser(Link); }

void TMainFrm::LinkLabel2LinkClick(std::u16string_view Link) { OpenInBrowser(Link); }

void TMainFrm::AdvSmoothMessageDialog1AnchorClick(std::u16string_view Anchor) { OpenInBrowser(Anchor); }

void TMainFrm::EULAbtnClick() {
    const std::u16string path = LicencePath(platform_.ExeName());
    if (!platform_.FileExists(path)) {
        platform_.ShowWarningBox(path + u"End User License Agreement was not found !" + u"\r\n" + path);
        return;
    }
    // An implementation of ShellOpen may throw when the start fails; catching everything here
    // turns that into a warning that names the file.
    try {
        platform_.ShellOpen(NotepadPath, path);
    } catch (...) {
        platform_.ShowWarningBox(u"Error opening End User License Agreement!\r\n" + path);
    }
}

} // namespace tintlore
