#pragma once
// What every control kind of the Win32 window shares: creation from one arguments struct, the window
// procedure that hands each message to its object (our own classes, or a system class subclassed),
// the notifications its parent hands back to it, the DPI it is drawn at, and the mouse rule of a
// button (a click is a release over the control after a press on it).

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "ui/win32/dpi.h"

namespace tintlore::win32 {

struct ControlArgs {
    HWND parent = nullptr;
    int id = 0;
    RECT rect{};          // in the parent's client pixels, already scaled to `dpi`
    HFONT font = nullptr; // not owned; the control keeps using it until told a new one
    std::wstring text;
    UINT dpi = 96;
    bool visible = true;
    std::optional<bool> tabStop; // unset: as the kind has it
};

// Answers WM_PAINT: `paint` draws `area` off screen, which is then copied in one go, so a repaint
// never shows a half-drawn face.
void PaintBuffered(HWND window, const RECT& area, const std::function<void(HDC, const RECT&)>& paint);

// Registers a window class for popups (with a drop shadow) the first time it is asked for.
void RegisterPopupClass(const wchar_t* name, WNDPROC procedure);

// The whole text of a window.
std::wstring WindowText(HWND window);

// The answer to WM_CTLCOLOR*: the background `colour` behind the text, and the stock DC brush in that
// colour. A control that deletes the brush it was given (Wine's link control does) cannot take it
// away from the controls painted after it.
LRESULT BackgroundBrush(HDC dc, COLORREF colour);

// A font the control owns; deleted with it.
class OwnedFont {
public:
    OwnedFont() = default;
    explicit OwnedFont(HFONT font) : font_(font) {}
    OwnedFont(const OwnedFont&) = delete;
    OwnedFont& operator=(const OwnedFont&) = delete;
    ~OwnedFont() { reset(); }
    void reset(HFONT font = nullptr);
    HFONT get() const { return font_; }

private:
    HFONT font_ = nullptr;
};

// A font of `face` with a pixel height at 96 DPI, scaled to `dpi`.
HFONT CreatePixelFont(const wchar_t* face, int pixels96, UINT dpi, bool bold = false);
// The same face and height as `font`, in bold (or regular).
HFONT CreateFontLike(HFONT font, bool bold);

class Control {
public:
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    HWND hwnd() const { return hwnd_; }
    int id() const { return id_; }
    UINT dpi() const { return dpi_; }
    HFONT font() const { return font_; }

    // After the window moved to a monitor of another DPI: the owner has placed the control already
    // (SetWindowPos) and hands over the font made for the new DPI.
    virtual void setDpi(UINT dpi, HFONT font);

    // The control object behind a window of one of our kinds, or null.
    static Control* FromHwnd(HWND hwnd);
    // A parent window's procedure calls this first with WM_COMMAND, WM_NOTIFY, WM_DRAWITEM and
    // WM_CTLCOLOR*: the control that sent the notification answers it, or nothing comes back and the
    // parent goes on as without it.
    static std::optional<LRESULT> Reflect(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // A window of our own class `className`, painted by paint().
    void create(const ControlArgs& args, const wchar_t* className, DWORD style, DWORD exStyle = 0);
    // A window of a system class (EDIT, BUTTON, SysLink), subclassed: handleMessage sees its messages
    // first. It gets the font of `args`.
    void createSystem(const ControlArgs& args, const wchar_t* className, DWORD style, DWORD exStyle = 0);
    // The message procedure of the kind; falls back to DefWindowProc (our classes) or to the system
    // class's own procedure.
    virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // A notification the parent received from this control, handed back (see Reflect); nothing by
    // default.
    virtual std::optional<LRESULT> reflected(UINT message, WPARAM wParam, LPARAM lParam);
    // Paints the whole client area into `dc` (WM_PAINT and WM_PRINTCLIENT); our own classes only.
    virtual void paint(HDC, const RECT&) {}
    // Whether WM_PAINT goes through an off-screen bitmap first (see PaintBuffered): a face drawn in
    // several layers needs it; a kind that fills its area once and draws on top may paint straight
    // into the window.
    virtual bool paintsBuffered() const { return true; }
    void invalidate() const;

    static void RegisterKind(const wchar_t* className, HCURSOR cursor = nullptr);

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self);
    void paintOnce();

    HWND hwnd_ = nullptr;
    int id_ = 0;
    UINT dpi_ = 96;
    HFONT font_ = nullptr;
    bool systemClass_ = false;
};

// A control that is clicked like a button: hot while the mouse is over it, pressed while the left
// button is held on it and the mouse is inside, clicked on a release inside after a press on it.
class ButtonControl : public Control {
public:
    std::function<void()> onClick;

    bool isHot() const { return hot_; }
    bool isPressed() const { return held_ && inside_; }

protected:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Called whenever hot or pressed changed; repaints by default.
    virtual void stateChanged() { invalidate(); }
    // Called on a click before onClick (the flat button's group rule runs here).
    virtual void beforeClick() {}
    void click();
    // Space held down from the keyboard shows the pressed look (gradient button).
    void setKeyHeld(bool held);

private:
    void setHot(bool hot);
    bool hot_ = false;
    bool held_ = false;
    bool inside_ = false;
};

} // namespace tintlore::win32
