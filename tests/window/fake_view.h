#pragma once
// A recording stand-in for the main window's controls: it keeps their current state and logs every
// visible effect and message dialog in order. FakePlatform (fake_platform.h) writes the same state
// and log for the platform's part.

#include <array>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "window/t_main_frm.h"
#include "window/t_main_frm_view.h"

namespace tintlore::testing {

// Test texts are ASCII; anything else shows as '?' in the log.
inline std::string Narrow(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) {
        out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

inline std::string ColorText(TColor color) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "$%08X", static_cast<unsigned>(AsUnsigned(color)));
    return buffer;
}

// Everything the user can see, the platform's part (clipboard, window geometry) included, so that
// one comparison shows a handler changed nothing.
struct FakeState {
    std::u16string edit1;
    bool useAlpha = false;
    std::u16string resultLine;
    TColor panelColor = 0x7F7F7F; // an arbitrary start, so "unchanged" is visible
    std::u16string panelCaption = u"Colour Panel";
    std::array<std::u16string, 4> combo;
    std::array<bool, 4> copyDownDown{};
    std::array<bool, 4> labelBold{};
    std::u16string indicatorText = u"4 >>";
    bool indicatorVisible = false;
    std::optional<std::u16string> clipboard;
    int windowHeight = 490;
    int windowTop = 100;
    bool maximized = false;

    bool operator==(const FakeState&) const = default;
};

class FakeView : public TMainFrmView {
public:
    FakeState state;
    std::vector<std::string> log;

    // Recorded arguments that the log would only show flattened.
    std::vector<std::pair<std::u16string, std::u16string>> dialogs;

    std::u16string Edit1Text() const override { return state.edit1; }
    void SetEdit1Text(std::u16string_view text) override {
        state.edit1 = text;
        log.push_back("Edit1=" + Narrow(text));
    }
    bool UseAlphaChecked() const override { return state.useAlpha; }
    void SetUseAlphaChecked(bool checked) override {
        state.useAlpha = checked;
        log.push_back(checked ? "UseAlpha=on" : "UseAlpha=off");
    }
    std::u16string RealColorLblText() const override { return state.resultLine; }
    void SetRealColorLblText(std::u16string_view text) override {
        state.resultLine = text;
        log.push_back("Result=" + Narrow(text));
    }
    void SetColourPanelColor(TColor color) override {
        state.panelColor = color;
        log.push_back("PanelColor=" + ColorText(color));
    }
    void SetColourPanelCaption(std::u16string_view caption) override {
        state.panelCaption = caption;
        log.push_back("PanelCaption=" + Narrow(caption));
    }
    std::u16string ComboBoxText(int index) const override { return state.combo.at(Slot(index)); }
    void SetComboBoxText(int index, std::u16string_view text) override {
        state.combo.at(Slot(index)) = text;
        log.push_back("Combo" + std::to_string(index) + "=" + Narrow(text));
    }
    void RaiseCopyDownBtn(int index) override {
        state.copyDownDown.at(Slot(index)) = false;
        log.push_back("Raise" + std::to_string(index));
    }
    void SetIDlabelBold(int index, bool bold) override {
        state.labelBold.at(Slot(index)) = bold;
        log.push_back("Label" + std::to_string(index) + (bold ? "=bold" : "=regular"));
    }
    void SetCurrentSourceIDlblText(std::u16string_view text) override {
        state.indicatorText = text;
        log.push_back("Indicator=" + Narrow(text));
    }
    void SetCurrentSourceIDlblVisible(bool visible) override {
        state.indicatorVisible = visible;
        log.push_back(visible ? "Indicator shown" : "Indicator hidden");
    }
    void ExecuteMessageDialog(std::u16string_view title, std::u16string_view text) override {
        dialogs.emplace_back(title, text);
        log.push_back("Dialog " + Narrow(title) + " | " + Narrow(text));
    }
    // The log entries that are messages to the user: beeps, dialogs and boxes.
    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const auto& entry : log) {
            if (entry == "Beep" || entry.starts_with("Dialog ") || entry.starts_with("Warning ")) {
                messages.push_back(entry);
            }
        }
        return messages;
    }

private:
    static std::size_t Slot(int index) {
        if (index < 1 || index > 4) {
            throw std::out_of_range("control index " + std::to_string(index));
        }
        return static_cast<std::size_t>(index - 1);
    }
};

// A user's click on copy-down button N: the group presses N and raises the others, then the
// button's handler runs.
inline void ClickCopyDown(TMainFrm& form, FakeView& view, int index) {
    for (int i = 1; i <= 4; ++i) {
        view.state.copyDownDown[static_cast<std::size_t>(i - 1)] = i == index;
    }
    switch (index) {
    case 1: form.CopyDownBtn1Click(); break;
    case 2: form.CopyDownBtn2Click(); break;
    case 3: form.CopyDownBtn3Click(); break;
    case 4: form.CopyDownBtn4Click(); break;
    default: throw std::out_of_range("copy-down index");
    }
}

// A typed character: the key event runs first, then the character goes into the box.
inline void TypeIntoTryThis(TMainFrm& form, FakeView& view, char16_t character) {
    form.Edit1KeyPress();
    view.state.edit1 += character;
}

} // namespace tintlore::testing
