#pragma once
// The program's own message box on Win32: a frameless, rounded, topmost dialog owned by the main
// window and centred over it, with a caption strip, a marked-up text (line breaks, anchors) laid out
// with GDI and a single "OK" button. Every Execute builds a fresh window, so nothing of one message
// survives into the next.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace tintlore::win32 {

struct MessageDialogArgs {
    HWND owner = nullptr;
    std::wstring title;
    std::wstring text; // markup
    std::function<void(const std::wstring& href)> onAnchorClick;
    UINT dpi = 96;
    const wchar_t* face = L"Tahoma"; // the window font's face
};

class MessageDialog {
public:
    // Shows the dialog modally; returns when the user has closed it.
    static void Execute(const MessageDialogArgs& args);

    // The dialog behind an open window of ClassName, or null.
    static MessageDialog* FromHwnd(HWND hwnd);
    static constexpr wchar_t ClassName[] = L"TintloreMessageDialog";

    HWND hwnd() const { return hwnd_; }
    const std::wstring& title() const { return title_; }
    // The text as shown, without markup; lines end in "\n".
    const std::wstring& plainText() const { return plainText_; }
    // Each line as laid out (a wrapped line gives several).
    std::vector<std::wstring> shownLines() const;
    struct AnchorBox {
        std::wstring href;
        RECT rect; // client pixels; an anchor broken over two lines has two boxes
    };
    std::vector<AnchorBox> anchorBoxes() const;
    RECT okButtonRect() const { return okRect_; }
    // False once the user has closed it (Execute returns as soon as its messages are handled).
    bool isOpen() const { return !done_; }

    static constexpr int CaptionHeight = 30;
    static constexpr int ButtonBandHeight = 40;
    static constexpr int CornerRadius = 5;
    static constexpr int TitlePixels = 13;
    static constexpr int TextPixels = 11;

    MessageDialog(const MessageDialog&) = delete;
    MessageDialog& operator=(const MessageDialog&) = delete;
    ~MessageDialog();

private:
    explicit MessageDialog(const MessageDialogArgs& args);
    struct Fragment {
        int line;
        int x;
        int width;
        std::wstring text;
        int anchor; // index into hrefs_, -1 for plain text
    };
    static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void layOut(const std::wstring& markup, HDC dc);
    void paint(HDC dc, const RECT& client);
    int anchorAt(POINT p) const;
    RECT fragmentRect(const Fragment& fragment) const;
    void setOkLook(bool hot, bool pressed);
    void copyText() const;
    void close();
    int scale(int value) const;

    HWND hwnd_ = nullptr;
    HWND owner_;
    UINT dpi_;
    std::wstring title_;
    std::wstring plainText_;
    std::function<void(const std::wstring&)> onAnchorClick_;
    HFONT titleFont_ = nullptr;
    HFONT textFont_ = nullptr;
    HFONT anchorFont_ = nullptr;
    std::vector<std::wstring> hrefs_;
    std::vector<Fragment> fragments_;
    std::vector<int> lineWidths_;
    int lineHeight_ = 0;
    int shownLineCount_ = 0; // lines that fit on the monitor; the rest is cut off
    POINT textOrigin_{};
    SIZE size_{};
    RECT okRect_{};
    bool okHot_ = false;
    bool okPressed_ = false; // by the mouse
    bool okKeyHeld_ = false; // by Enter or Space, closes on release
    bool done_ = false;
};

} // namespace tintlore::win32
