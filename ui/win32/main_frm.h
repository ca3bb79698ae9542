#pragma once
// The main window on Windows, built from its declaration: the panels and every control with its
// place, size, text, font, hint and binding, scaled to the monitor's DPI, and the plain control
// operations that TMainFrm works through. The platform services do the rest.

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/common/show_request.h"
#include "ui/win32/platform_services.h"
#include "window/t_main_frm.h"
#include "window/t_main_frm_view.h"

namespace tintlore {

class Hints;
class WindowFonts;

namespace declaration {
struct Control;
enum class Name;
struct Rect;
} // namespace declaration

namespace win32 {
class Control;
} // namespace win32

class MainFrm final : public TMainFrmView {
public:
    // Creates the window (hidden) on the monitor of the mouse pointer, at that monitor's DPI.
    explicit MainFrm(HINSTANCE instance);
    ~MainFrm() override;
    MainFrm(const MainFrm&) = delete;
    MainFrm& operator=(const MainFrm&) = delete;

    HWND handle() const { return window_; }
    TMainFrm& logic() { return frm_; }
    PlatformServices& platform() { return *platform_; }

    // Shows the window as the launcher asked: centred, maximised or minimised; the focus goes to the
    // first control of the tab cycle.
    void Show(ShowRequest request);
    // The control declared with `name`, or null.
    HWND Control(declaration::Name name) const;
    // The tooltip control that shows the hints; null until they go on, after the first paint.
    HWND Tooltip() const;
    // The result line's context menu.
    HMENU PopupMenu() const { return popupMenu_; }
    int Dpi() const { return dpi_; }
    // Runs once, when the window has painted for the first time.
    void OnFirstPaint(std::function<void()> callback) { firstPaint_ = std::move(callback); }

    // Menu command ids of the result line's context menu, in menu order.
    static constexpr UINT CopyNameCommand = 0x7101;
    static constexpr UINT CopyNumberCommand = 0x7102;
    static constexpr UINT CopyHexCommand = 0x7103;

private:
    // One declared control as built.
    struct Built {
        const declaration::Control* decl = nullptr;
        std::unique_ptr<win32::Control> object;
    };

    std::u16string Edit1Text() const override;
    void SetEdit1Text(std::u16string_view text) override;
    bool UseAlphaChecked() const override;
    void SetUseAlphaChecked(bool checked) override;
    std::u16string RealColorLblText() const override;
    void SetRealColorLblText(std::u16string_view text) override;
    void SetColourPanelColor(TColor color) override;
    void SetColourPanelCaption(std::u16string_view caption) override;
    std::u16string ComboBoxText(int index) const override;
    void SetComboBoxText(int index, std::u16string_view text) override;
    void RaiseCopyDownBtn(int index) override;
    void SetIDlabelBold(int index, bool bold) override;
    void SetCurrentSourceIDlblText(std::u16string_view text) override;
    void SetCurrentSourceIDlblVisible(bool visible) override;
    void ExecuteMessageDialog(std::u16string_view title, std::u16string_view text) override;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    // The hints go on after the first paint: nobody sees one before the window is up.
    void AddHints();
    void CreatePopupMenu();
    // Where a control goes at the current DPI; a link label sized to its text is measured on `control`.
    declaration::Rect PlaceOf(const declaration::Control& d, const win32::Control* control) const;
    // Places and sizes every control and sets every font for the current DPI.
    void Layout();
    void Command(int id, HWND control);
    void ContextMenu(HWND control, POINT at);
    void DpiChanged(int dpi, const RECT& suggested);
    void CentreOnMonitor();
    // The one lookup of a declared control by name: its object, or null.
    win32::Control* Find(declaration::Name name) const;
    template <class Kind> Kind* Object(declaration::Name name) const;
    // The declaration of a control window, or null.
    const declaration::Control* DeclarationOf(HWND control) const;

    HINSTANCE instance_;
    HWND window_ = nullptr;
    int dpi_ = 96;
    std::unique_ptr<WindowFonts> fonts_;
    std::vector<Built> controls_; // one per declared control, in declaration order
    std::unique_ptr<Hints> hints_;
    HMENU popupMenu_ = nullptr;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    HWND focusOnDeactivate_ = nullptr;
    std::function<void()> firstPaint_;
    std::unique_ptr<PlatformServices> platform_;
    TMainFrm frm_;
};

} // namespace tintlore
