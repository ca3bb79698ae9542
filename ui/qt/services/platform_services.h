#pragma once
// The main window's platform: boxes, the colour dialog, the clipboard, the screen, the window's outer
// geometry, launches and files, the beep and the event loop, as TMainFrm asks for them.

#include <QString>
#include <QStringList>

#include <functional>

#include "core/colour.h"
#include "window/t_main_frm_platform.h"

class QWidget;
class QColorDialog;

namespace tintlore {

// What ShellOpen does with a file and a parameter away from Windows, decided without launching.
struct LaunchPlan {
    enum class Action { Nothing, StartProgram, OpenUrl };
    Action action = Action::Nothing;
    QString program;  // StartProgram: the program's path
    QStringList args; // StartProgram: the parameter as one argument, or none
    QString url;      // OpenUrl: the address or file URL for the desktop's default handler

    bool operator==(const LaunchPlan&) const = default;
};

// A `file` that exists (absolute path) or is found on PATH is started with the parameter as one
// argument; otherwise an http/https parameter opens in the default browser and a parameter naming an
// existing file opens in the default viewer; anything else launches nothing.
LaunchPlan PlanLaunch(const QString& file, const QString& parameter);

class PlatformServices : public TMainFrmPlatform {
public:
    // `window` is the main window: owner of the boxes and the one whose geometry is read and set.
    // A new instance starts with no custom colours, whatever an earlier run left in Qt's settings.
    explicit PlatformServices(QWidget* window);
    ~PlatformServices() override;
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    bool ConfirmYesNo(std::u16string_view text, std::u16string_view caption) override;
    void ShowWarningBox(std::u16string_view text) override;
    TColor ExecuteColorDialog(TColor initial) override;

    void SetClipboardText(std::u16string_view text) override;

    ScreenPoint CursorPos() const override;
    MonitorArea MonitorNearest(ScreenPoint point) const override;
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

    // For tests: runs with each colour dialog once it is up (to pick a colour and close it).
    void setColorDialogHookForTesting(std::function<void(QColorDialog&)> hook);

private:
    QWidget* m_window;
    std::function<void(QColorDialog&)> m_colorDialogHook;
};

} // namespace tintlore
