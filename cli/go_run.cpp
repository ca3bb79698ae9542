#include "cli/go_run.h"

#include "core/catalogues.h"
#include "core/notation.h"
#include "core/text.h"
#include "window/box_text.h"
#include "window/t_main_frm.h"
#include "window/t_main_frm_platform.h"
#include "window/t_main_frm_view.h"

#include <array>
#include <utility>

namespace tintlore::cli {

namespace {

// The window without a screen: values are kept, message dialogs are recorded, everything else does
// nothing.
class HeadlessView final : public TMainFrmView {
public:
    std::u16string edit1;
    bool useAlpha = false;
    std::u16string resultLine;
    TColor panelColour = 0;
    std::u16string panelCaption;
    std::array<std::u16string, 4> combo;
    std::vector<GoReport>* reports = nullptr;

    std::u16string Edit1Text() const override { return edit1; }
    void SetEdit1Text(std::u16string_view text) override { edit1 = text; }
    bool UseAlphaChecked() const override { return useAlpha; }
    void SetUseAlphaChecked(bool checked) override { useAlpha = checked; }
    std::u16string RealColorLblText() const override { return resultLine; }
    void SetRealColorLblText(std::u16string_view text) override { resultLine = text; }
    void SetColourPanelColor(TColor color) override { panelColour = color; }
    void SetColourPanelCaption(std::u16string_view caption) override { panelCaption = caption; }
    std::u16string ComboBoxText(int index) const override {
        return combo.at(static_cast<std::size_t>(index - 1));
    }
    void SetComboBoxText(int index, std::u16string_view text) override {
        combo.at(static_cast<std::size_t>(index - 1)) = text;
    }
    void RaiseCopyDownBtn(int) override {}
    void SetIDlabelBold(int, bool) override {}
    void SetCurrentSourceIDlblText(std::u16string_view) override {}
    void SetCurrentSourceIDlblVisible(bool) override {}
    void ExecuteMessageDialog(std::u16string_view title, std::u16string_view text) override {
        reports->push_back({GoReport::Kind::MessageDialog, std::u16string(title), std::u16string(text)});
    }
};

// The platform without a screen: beeps are recorded; no box, launch or file is real.
class HeadlessPlatform final : public TMainFrmPlatform {
public:
    std::vector<GoReport>* reports = nullptr;

    bool ConfirmYesNo(std::u16string_view, std::u16string_view) override { return false; }
    void ShowWarningBox(std::u16string_view) override {}
    TColor ExecuteColorDialog(TColor initial) override { return initial; }
    void SetClipboardText(std::u16string_view) override {}
    ScreenPoint CursorPos() const override { return {}; }
    MonitorArea MonitorNearest(ScreenPoint) const override { return {}; }
    int WindowHeight() const override { return 0; }
    void SetWindowHeight(int) override {}
    void SetWindowTop(int) override {}
    bool WindowMaximized() const override { return false; }
    void ShellOpen(std::u16string_view, std::u16string_view) override {}
    bool FileExists(std::u16string_view) const override { return false; }
    std::u16string ExeName() const override { return {}; }
    void Beep() override { reports->push_back({GoReport::Kind::Beep, {}, {}}); }
    void ProcessMessages() override {}
    void Repaint() override {}
};

// What the search box would hold for a value typed with --source: the catalogue's own item when
// the value is one of its values, so the copy-down brings its name as in the window.
std::u16string SearchBoxText(std::u16string_view text, int source) {
    if (text.find(u',') != std::u16string_view::npos) return std::u16string(text);
    for (std::u16string_view item : Catalogue(source)) {
        if (EqualsIgnoringAsciiCase(SplitLookupItem(item).value, text)) return std::u16string(item);
    }
    return std::u16string(text);
}

} // namespace

void RunGo(std::u16string_view text, bool useAlpha, int source, GoOutcome& outcome) {
    outcome.reports.clear();
    outcome.resultLine.clear();
    outcome.name.clear();
    outcome.number = 0;
    outcome.panelColour = 0;
    // The view and the platform hold no state of the window's own; they are cleared rather than made
    // anew, so their strings keep their room from text to text. The window itself starts fresh.
    thread_local HeadlessView view;
    thread_local HeadlessPlatform platform;
    view.edit1.clear();
    view.useAlpha = false;
    view.resultLine.clear();
    view.panelColour = 0;
    view.panelCaption.clear();
    for (std::u16string& text : view.combo) text.clear();
    view.reports = &outcome.reports;
    platform.reports = &outcome.reports;
    TMainFrm form(view, platform);

    if (source >= 1 && source <= CatalogueCount) {
        view.combo[static_cast<std::size_t>(source - 1)] = SearchBoxText(text, source);
        switch (source) {
        case 1: form.CopyDownBtn1Click(); break;
        case 2: form.CopyDownBtn2Click(); break;
        case 3: form.CopyDownBtn3Click(); break;
        default: form.CopyDownBtn4Click(); break;
        }
    } else {
        view.edit1 = text;
    }
    if (useAlpha) view.useAlpha = true;

    // What the application's error box would show.
    if (auto text = EscapedErrorText([&form] { form.GoBtnClick(); }))
        outcome.reports.push_back({GoReport::Kind::ErrorBox, {}, std::move(*text)});
    if (outcome.Refused()) return;

    outcome.resultLine = view.resultLine;
    outcome.name = form.CurrentColorName();
    // GO read the Try This text once more for its number; it accepted it, so this read does too.
    outcome.number = static_cast<std::uint32_t>(TextToInt64(view.edit1));
    outcome.panelColour = view.panelColour;
}

GoOutcome RunGo(std::u16string_view text, bool useAlpha, int source) {
    GoOutcome outcome;
    RunGo(text, useAlpha, source, outcome);
    return outcome;
}

} // namespace tintlore::cli
