#pragma once
// The platform half of the main window's view: boxes, the colour dialog, the clipboard, the screen,
// the window's outer geometry, launches and files. Texts are QStrings; the window converts.

#include <QString>
#include <QStringList>

#include <functional>

#include "core/colour.h"
#include "window/mainfrm_view.h"

class QWidget;
class QColorDialog;

namespace tintlore {

// What ShellOpen does with a file and a parameter away from Windows, decided without launching.
struct LaunchPlan {
    enum class Action { Nothing, StartProgram, OpenUrl };
    Action action = Action::Nothing;
    QString program;   // StartProgram: the program's path
    QStringList args;  // StartProgram: the parameter as one argument, or none
    QString url;       // OpenUrl: the address or file URL for the desktop's default handler

    bool operator==(const LaunchPlan&) const = default;
};

// A `file` that exists (absolute path) or is found on PATH is started with the parameter as one
// argument; otherwise an http/https parameter opens in the default browser and a parameter naming an
// existing file opens in the default viewer; anything else launches nothing.
LaunchPlan PlanLaunch(const QString& file, const QString& parameter);

class PlatformServices {
public:
    // `window` is the main window: owner of the boxes and the one whose geometry is read and set.
    // A new instance starts with no custom colours, whatever an earlier run left in Qt's settings.
    explicit PlatformServices(QWidget* window);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    bool ConfirmYesNo(const QString& text, const QString& caption);
    void ShowWarningBox(const QString& text);
    TColor ExecuteColorDialog(TColor initial);

    void SetClipboardText(const QString& text);

    ScreenPoint CursorPos() const;
    MonitorArea MonitorNearest(ScreenPoint point) const;
    int WindowHeight() const;
    void SetWindowHeight(int height);
    void SetWindowTop(int top);
    bool WindowMaximized() const;

    void ShellOpen(const QString& file, const QString& parameter);
    bool FileExists(const QString& path) const;
    QString ExeName() const;

    void Beep();
    void ProcessMessages();
    void Repaint();

    // For tests: runs with each colour dialog once it is up (to pick a colour and close it).
    void setColorDialogHookForTesting(std::function<void(QColorDialog&)> hook);

private:
    QWidget* window_;
    std::function<void(QColorDialog&)> colorDialogHook_;
};

} // namespace tintlore
