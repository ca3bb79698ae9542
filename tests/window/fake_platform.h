#pragma once
// A recording stand-in for the main window's platform: it answers the boxes, the colour dialog, the
// screen and file questions from a script and writes the clipboard and window geometry into the
// FakeView's state, logging into the same log so that the order of all effects shows.

#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/window/fake_view.h"
#include "window/t_main_frm_platform.h"

namespace tintlore::testing {

class FakePlatform : public TMainFrmPlatform {
public:
    explicit FakePlatform(FakeView& view) : state(view.state), log(view.log) {}

    FakeState& state;
    std::vector<std::string>& log;

    // Script.
    std::optional<TColor> colorDialogPick; // nullopt: the user cancels
    bool confirmYes = true;
    ScreenPoint cursor{10, 10};
    MonitorArea monitor{0, 0, 1920, 1080};
    std::u16string exeName = u"/opt/tintlore/Tintlore";
    std::set<std::u16string> existingFiles;
    bool shellOpenThrows = false;
    std::function<void()> onProcessMessages;

    // Recorded arguments that the log would only show flattened.
    std::vector<std::pair<std::u16string, std::u16string>> launches;
    std::vector<std::u16string> warnings;
    mutable std::vector<ScreenPoint> monitorQueries;

    bool ConfirmYesNo(std::u16string_view text, std::u16string_view caption) override {
        log.push_back("Confirm " + Narrow(text) + " | " + Narrow(caption));
        return confirmYes;
    }
    void ShowWarningBox(std::u16string_view text) override {
        warnings.emplace_back(text);
        log.push_back("Warning " + Narrow(text));
    }
    TColor ExecuteColorDialog(TColor initial) override {
        log.push_back("ColorDialog " + ColorText(initial));
        return colorDialogPick.value_or(initial);
    }
    void SetClipboardText(std::u16string_view text) override {
        state.clipboard = std::u16string(text);
        log.push_back("Clipboard=" + Narrow(text));
    }
    ScreenPoint CursorPos() const override { return cursor; }
    MonitorArea MonitorNearest(ScreenPoint point) const override {
        monitorQueries.push_back(point);
        return monitor;
    }
    int WindowHeight() const override { return state.windowHeight; }
    void SetWindowHeight(int height) override {
        state.windowHeight = height;
        log.push_back("Height=" + std::to_string(height));
    }
    void SetWindowTop(int top) override {
        state.windowTop = top;
        log.push_back("Top=" + std::to_string(top));
    }
    bool WindowMaximized() const override { return state.maximized; }
    void ShellOpen(std::u16string_view file, std::u16string_view parameter) override {
        launches.emplace_back(file, parameter);
        log.push_back("ShellOpen " + Narrow(file) + " | " + Narrow(parameter));
        if (shellOpenThrows) {
            throw std::runtime_error("start failed");
        }
    }
    bool FileExists(std::u16string_view path) const override {
        return existingFiles.contains(std::u16string(path));
    }
    std::u16string ExeName() const override { return exeName; }
    void Beep() override { log.push_back("Beep"); }
    void ProcessMessages() override {
        log.push_back("ProcessMessages");
        if (onProcessMessages) {
            auto hook = std::exchange(onProcessMessages, nullptr); // one re-entry only
            hook();
        }
    }
    void Repaint() override { log.push_back("Repaint"); }
};

} // namespace tintlore::testing
