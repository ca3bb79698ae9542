#pragma once
// A plain painted area of our own: a panel (a container in its colour, which hands what its controls
// report on to them and up to the window), a label (text in its ink on its colour) or the colour panel
// (a centred caption on a raised one-pixel bevel). Its text is the window text; WM_SETFONT sets the type.

#include "ui/win32/controls/control.h"

namespace tintlore::win32 {

struct SurfaceArgs : ControlArgs {
    COLORREF back = RGB(0xD5, 0xE4, 0xF2);
    COLORREF ink = RGB(0, 0, 0);
    UINT format = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX; // DrawText's, for the window text
    bool bevel = false;                                           // a raised one-pixel edge round it
    bool container = false;                                       // a panel: other controls live on it
};

class Surface : public Control {
public:
    explicit Surface(const SurfaceArgs& args);

    COLORREF back() const { return back_; }
    void setBack(COLORREF colour);

private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC dc, const RECT& client) override;
    // A fill with at most one line of text over it goes straight into the window: under Wine an
    // off-screen bitmap for each of the window's panels and labels was a good part of its start-up.
    bool paintsBuffered() const override { return false; }

    COLORREF back_;
    COLORREF ink_;
    UINT format_;
    bool bevel_;
    bool container_;
};

} // namespace tintlore::win32
