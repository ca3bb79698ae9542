#pragma once
// The real window in this process, shown on the test display, with the means to drive it as a user
// does (clicks, typed characters, menu commands) and to read back what the user sees. The `User...`
// means go through the thread's message queue and the program's own message loop, so the system's
// routing runs as for a person: the window under the pointer, the dialog keys, DefWindowProc's
// context menus and Alt handling, focus, and the menus' own modal loops.

#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/win32/controls/win32_test_support.h"
#include "tests/win32/modal_answers.h"
#include "ui/win32/app.h"
#include "ui/win32/controls/flat_button.h"
#include "ui/win32/controls/search_box.h"
#include "ui/win32/main_frm.h"
#include "ui/win32/wide_text.h"

namespace tintlore::declaration {
// Failure messages name a control as the window does.
inline std::ostream& operator<<(std::ostream& os, Name name) { return os << NameText(name); }
} // namespace tintlore::declaration

namespace tintlore::testing {

using declaration::Name;

inline std::u16string U16(const char* text) {
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

// A key going down or coming up.
struct KeyStroke {
    UINT vk;
    bool up;
};

// One run of the program's message loop in a test (see WindowTest::RunProgramLoop).
struct ProgramLoopRun {
    HWND window = nullptr;
    std::function<void(HWND menu)> whileMenuOpen;
    ULONGLONG started = 0;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<MainFrm>(GetModuleHandleW(nullptr));
        window->Show(ShowRequest::Normal);
        Pump();
        modals = std::make_unique<ModalAnswers>();
    }
    void TearDown() override {
        modals.reset();
        window.reset();
        Pump();
    }

    // Runs what is queued, as the message loop would.
    static void Pump() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    HWND C(Name name) const {
        HWND control = window->Control(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    std::u16string Text(Name name) const { return WindowTextOf(C(name)); }
    // A left click in the middle of the control, as the mouse gives it.
    void Click(Name name) {
        RECT r{};
        GetClientRect(C(name), &r);
        win32::test::Click(C(name), r.right / 2, r.bottom / 2);
        Pump();
    }
    template <class Kind> Kind* Object(Name name) const {
        return dynamic_cast<Kind*>(win32::Control::FromHwnd(C(name)));
    }
    win32::SearchBox* Box(int index) const {
        return Object<win32::SearchBox>(declaration::SearchBoxOf(index));
    }
    bool Down(int index) const {
        return Object<win32::FlatButton>(declaration::CopyDownButtonOf(index))->isDown();
    }
    void SetBoxText(int index, const wchar_t* text) { Box(index)->setText(text); }
    // Characters typed into a control, one WM_CHAR each, as the keyboard delivers them.
    void Type(HWND target, std::u16string_view text) {
        for (char16_t c : text) SendMessageW(target, WM_CHAR, c, 1);
        Pump();
    }
    HWND SearchField(int index) const { return Box(index)->editHwnd(); }
    void SetTryThis(std::u16string_view text) {
        const std::u16string t(text);
        SetWindowTextW(C(Name::Edit1), reinterpret_cast<const wchar_t*>(t.c_str()));
    }
    void SetUseAlpha(bool on) {
        SendMessageW(C(Name::UseAlphaCb), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    // Typed, as the user types: the keys drop the source.
    void TypeTryThis(std::u16string_view text) {
        SetTryThis(u"");
        Type(C(Name::Edit1), text);
    }
    void Go(std::u16string_view text, bool alpha) {
        SetTryThis(text);
        SetUseAlpha(alpha);
        Click(Name::GoBtn);
    }

    // ---- input through the queue

    // The innermost visible window of ours at `screen`, as the system picks the target of a click
    // (other processes' windows on the same display do not get in the way).
    HWND WindowAt(POINT screen) const {
        HWND at = window->handle();
        for (;;) {
            POINT p = screen;
            ScreenToClient(at, &p);
            HWND child = ChildWindowFromPointEx(at, p, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
            if (!child || child == at) return at;
            at = child;
        }
    }
    // A click with `button` (VK_LBUTTON or VK_RBUTTON) in the middle of the named control (or at
    // `inControl`, client coordinates), delivered to whatever window is there after the pointer has
    // moved there; `whileMenuOpen` as for RunProgramLoop.
    void UserClick(Name name, UINT button = VK_LBUTTON, std::function<void(HWND)> whileMenuOpen = {}) {
        UserClickAt(C(name), button, {-1, -1}, std::move(whileMenuOpen));
    }
    void UserClickAt(HWND control, UINT button = VK_LBUTTON, POINT inControl = {-1, -1},
                     std::function<void(HWND)> whileMenuOpen = {}) {
        PostClick(control, button, inControl, false);
        RunProgramLoop(std::move(whileMenuOpen));
    }
    // Two quick left clicks, the second a double click to a window whose class takes them.
    void UserDoubleClickAt(HWND control, POINT inControl = {-1, -1}) {
        PostClick(control, VK_LBUTTON, inControl, true);
        RunProgramLoop();
    }
    void PostClick(HWND control, UINT button, POINT inControl, bool twice) {
        RECT r{};
        GetClientRect(control, &r);
        POINT screen = inControl.x < 0 ? POINT{r.right / 2, r.bottom / 2} : inControl;
        ClientToScreen(control, &screen);
        SetCursorPos(screen.x, screen.y);
        HWND target = WindowAt(screen);
        POINT p = screen;
        ScreenToClient(target, &p);
        const LPARAM at = MAKELPARAM(p.x, p.y);
        const bool left = button == VK_LBUTTON;
        PostMessageW(target, WM_MOUSEMOVE, 0, at);
        PostMessageW(target, left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, left ? MK_LBUTTON : MK_RBUTTON, at);
        PostMessageW(target, left ? WM_LBUTTONUP : WM_RBUTTONUP, 0, at);
        if (!twice) return;
        const bool dblclks = (GetClassLongW(target, GCL_STYLE) & CS_DBLCLKS) != 0;
        PostMessageW(target, dblclks ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(target, WM_LBUTTONUP, 0, at);
    }
    // Right-clicks the result line and, in the menu that opens, goes down to item `index` with the
    // keys and presses Enter. Returns the captions the open menu showed (none if no menu opened).
    std::vector<std::u16string> PickFromResultLineMenu(int index) {
        std::vector<std::u16string> shown;
        UserClick(Name::RealColorLbl, VK_RBUTTON, [&](HWND menu) {
            shown = MenuCaptions(menu);
            for (int i = 0; i <= index; ++i) PostKeys({VK_DOWN});
            PostKeys({VK_RETURN});
        });
        return shown;
    }
    // The captions of the menu that `menuWindow` shows.
    static std::vector<std::u16string> MenuCaptions(HWND menuWindow) {
        std::vector<std::u16string> captions;
        HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
        for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
            wchar_t text[128]{};
            GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
            captions.push_back(ToU16(text));
        }
        return captions;
    }
    // Keys pressed to the control that has the focus: the first ones held while the last is struck
    // ({VK_MENU, VK_DOWN} is Alt+Down) and let go in reverse order.
    void UserKeys(std::initializer_list<UINT> chord) {
        PostKeys(chord);
        RunProgramLoop();
    }
    static void PostKeys(std::initializer_list<UINT> chord) {
        std::vector<KeyStroke> strokes;
        for (UINT vk : chord) strokes.push_back({vk, false});
        for (auto vk = std::rbegin(chord); vk != std::rend(chord); ++vk) strokes.push_back({*vk, true});
        PostStrokes(strokes);
    }
    // Key strokes in the order given, as the keyboard reports them: keys struck while Alt is held
    // arrive as system keys; Alt's own release as a plain key up.
    static void PostStrokes(const std::vector<KeyStroke>& strokes) {
        HWND focus = GetFocus();
        bool alt = false;
        for (const KeyStroke& stroke : strokes) {
            const bool isAlt = stroke.vk == VK_MENU;
            const bool system = isAlt ? !stroke.up : alt;
            LPARAM lParam = 1 | (static_cast<LPARAM>(MapVirtualKeyW(stroke.vk, MAPVK_VK_TO_VSC)) << 16);
            if (system) lParam |= 1 << 29;
            if (stroke.up) lParam |= (1u << 30) | (1u << 31);
            const UINT message =
                system ? (stroke.up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (stroke.up ? WM_KEYUP : WM_KEYDOWN);
            PostMessageW(focus, message, stroke.vk, lParam);
            if (isAlt) alt = !stroke.up;
        }
    }

    // The popup menu of this thread that is open (a window of the system's menu class), or null;
    // other test programs on the display may have menus of their own.
    static HWND OpenMenuWindow() {
        HWND menu = nullptr;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND candidate, LPARAM found) -> BOOL {
                wchar_t className[16]{};
                GetClassNameW(candidate, className, 16);
                if (std::wstring_view(className) != L"#32768" || !IsWindowVisible(candidate)) return TRUE;
                *reinterpret_cast<HWND*>(found) = candidate;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&menu));
        return menu;
    }
    // Runs the program's message loop until what is queued has been handled and no menu is open.
    // `whileMenuOpen` runs with each open menu's window from inside the menu's own loop (to read it
    // and press keys there); a menu still open after a few seconds is closed with Escape.
    void RunProgramLoop(std::function<void(HWND menu)> whileMenuOpen = {}) {
        loopRun_ = ProgramLoopRun{window->handle(), std::move(whileMenuOpen), GetTickCount64()};
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, &WindowTest::LoopTick);
        RunMessageLoop(window->handle(), [this] { return window->Tooltip(); });
        KillTimer(nullptr, timer);
    }

    // A control's rectangle in its parent's client coordinates.
    RECT RectInParent(HWND control) const {
        RECT r{};
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    // The control as it paints itself, into a 32-bit bitmap; pixels as 0x00RRGGBB.
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
        std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    };
    Picture Paint(HWND control) const {
        const win32::test::Pixels shot = win32::test::Pixels::Of(control);
        return {shot.width(), shot.height(), shot.rgb()};
    }

    static void SetClipboard(std::u16string_view text) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
        auto* chars = static_cast<char16_t*>(GlobalLock(memory));
        std::copy(text.begin(), text.end(), chars);
        chars[text.size()] = u'\0';
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
    }
    static std::u16string ClipboardText() {
        std::u16string text;
        if (!OpenClipboard(nullptr)) return u"<clipboard busy>";
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* chars = static_cast<const char16_t*>(GlobalLock(data))) {
                text = chars;
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
        return text;
    }

    static LOGFONTW FontOf(HWND control) {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font), &font);
        return font;
    }

    std::unique_ptr<MainFrm> window;
    std::unique_ptr<ModalAnswers> modals;

private:
    static inline ProgramLoopRun loopRun_;

    // A timer comes only when nothing else is queued. The loop is told to end then, unless a menu or
    // a modal box is open (the main window is disabled under a box): their own loops would take the
    // quit message for themselves.
    static void CALLBACK LoopTick(HWND, UINT, UINT_PTR, DWORD) {
        HWND menu = OpenMenuWindow();
        if (!menu) {
            if (IsWindowEnabled(loopRun_.window)) PostQuitMessage(0);
        } else if (GetTickCount64() - loopRun_.started > 5000) {
            PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
        } else if (auto drive = std::exchange(loopRun_.whileMenuOpen, {})) {
            drive(menu);
        }
    }
};

} // namespace tintlore::testing
