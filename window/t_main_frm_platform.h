#pragma once
// Everything TMainFrm needs from the platform rather than from its own controls: the boxes and the
// colour dialog, the clipboard, the screen and the window's outer geometry, launches and files, the
// beep and the event loop. The platform services of each window implement it, and the companion's GO
// a headless one; tests use a recording fake.

#include <string>
#include <string_view>

#include "core/colour.h"

namespace tintlore {

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// A monitor's whole area (not its work area), in screen coordinates.
struct MonitorArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class TMainFrmPlatform {
public:
    virtual ~TMainFrmPlatform() = default;

    // A yes/no box with a question icon, owned by the window and above all others; true for Yes.
    virtual bool ConfirmYesNo(std::u16string_view text, std::u16string_view caption) = 0;
    // The platform's standard warning box: caption "Warning", warning icon, one OK button.
    virtual void ShowWarningBox(std::u16string_view text) = 0;
    // The colour dialog (ColorDialog1), custom-colour part open; returns the picked colour, or the
    // initial one when cancelled.
    virtual TColor ExecuteColorDialog(TColor initial) = 0;

    // Empties the clipboard, then puts one plain Unicode text on it.
    virtual void SetClipboardText(std::u16string_view text) = 0;

    // Screen and the window's outer geometry, in screen coordinates.
    virtual ScreenPoint CursorPos() const = 0;
    virtual MonitorArea MonitorNearest(ScreenPoint point) const = 0;
    virtual int WindowHeight() const = 0;
    virtual void SetWindowHeight(int height) = 0;
    virtual void SetWindowTop(int top) = 0;
    virtual bool WindowMaximized() const = 0;

    // Starts `file` with `parameter` (empty: none) as one argument, verb "open", and forgets it.
    // Failures are not reported; an implementation may throw for an error raised by the start itself.
    virtual void ShellOpen(std::u16string_view file, std::u16string_view parameter) = 0;
    // True for an existing file (a link whose target exists counts); false for a folder or nothing.
    virtual bool FileExists(std::u16string_view path) const = 0;
    // Full path of the running executable.
    virtual std::u16string ExeName() const = 0;

    virtual void Beep() = 0;
    // Lets pending window events (paint and input queued so far) run before returning.
    virtual void ProcessMessages() = 0;
    // Repaints the whole window at once.
    virtual void Repaint() = 0;
};

} // namespace tintlore
