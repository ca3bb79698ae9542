#pragma once
// The main window's platform on Windows: boxes, the colour dialog, the clipboard, the screen, the
// window's outer geometry, launches and files, the beep and the message loop.

#include <windows.h>

#include <array>
#include <functional>
#include <utility>

#include "window/t_main_frm_platform.h"

namespace tintlore {

class PlatformServices : public TMainFrmPlatform {
public:
    // `window` is the main window: owner of the boxes and the one whose geometry is read and set.
    explicit PlatformServices(HWND window) : window_(window) {}
    // The window once it exists (the services are made before it), and where its current DPI is
    // read (the window's own, which follows WM_DPICHANGED).
    void Attach(HWND window, std::function<int()> dpi) {
        window_ = window;
        dpi_ = std::move(dpi);
    }

    bool ConfirmYesNo(std::u16string_view text, std::u16string_view caption) override;
    void ShowWarningBox(std::u16string_view text) override;
    TColor ExecuteColorDialog(TColor initial) override;

    void SetClipboardText(std::u16string_view text) override;

    ScreenPoint CursorPos() const override;
    MonitorArea MonitorNearest(ScreenPoint point) const override;
    // Outer heights, the system's frame included, at 96 DPI; see the .cpp.
    int WindowHeight() const override;
    void SetWindowHeight(int height) override;
    void SetWindowTop(int top) override;
    bool WindowMaximized() const override;

    void ShellOpen(std::u16string_view file, std::u16string_view parameter) override;
    bool FileExists(std::u16string_view path) const override;
    std::u16string ExeName() const override;

    void Beep() override;
    void ProcessMessages() override;
    void Repaint() override;

private:
    int Dpi() const;

    HWND window_;
    std::function<int()> dpi_;
    // The dialog's custom colours live as long as the window, as the dialog component's do.
    std::array<COLORREF, 16> customColours_{};
};

} // namespace tintlore
