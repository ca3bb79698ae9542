#pragma once
// The real window in this process, shown on the test display, with the means to drive it as a user
// does (clicks, typed characters, menu commands) and to read back what the user sees.

#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/win32/controls/win32_test_support.h"
#include "tests/win32/modal_answers.h"
#include "ui/win32/controls/flat_button.h"
#include "ui/win32/controls/search_box.h"
#include "ui/win32/main_frm.h"
#include "ui/win32/wide_text.h"

namespace tintlore::testing {

inline std::u16string U16(const char* text) {
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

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

    HWND C(const char* name) const {
        HWND control = window->Control(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    std::u16string Text(const char* name) const { return WindowTextOf(C(name)); }
    // A left click in the middle of the control, as the mouse gives it.
    void Click(const char* name) {
        RECT r{};
        GetClientRect(C(name), &r);
        win32::test::Click(C(name), r.right / 2, r.bottom / 2);
        Pump();
    }
    template <class Kind> Kind* Object(const char* name) const {
        return dynamic_cast<Kind*>(win32::Control::FromHwnd(C(name)));
    }
    win32::SearchBox* Box(int index) const {
        return Object<win32::SearchBox>(("ComboBox" + std::to_string(index)).c_str());
    }
    bool Down(int index) const {
        return Object<win32::FlatButton>(("CopyDownBtn" + std::to_string(index)).c_str())->isDown();
    }
    void SetBoxText(int index, const wchar_t* text) { Box(index)->setText(text); }
    void Menu(UINT command) {
        SendMessageW(window->handle(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
        Pump();
    }
    // Characters typed into a control, one WM_CHAR each, as the keyboard delivers them.
    void Type(HWND target, std::u16string_view text) {
        for (char16_t c : text) SendMessageW(target, WM_CHAR, c, 1);
        Pump();
    }
    HWND SearchField(int index) const { return Box(index)->editHwnd(); }
    void SetTryThis(std::u16string_view text) {
        const std::u16string t(text);
        SetWindowTextW(C("Edit1"), reinterpret_cast<const wchar_t*>(t.c_str()));
    }
    void SetUseAlpha(bool on) {
        SendMessageW(C("UseAlphaCb"), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    // Typed, as the user types: the keys drop the source.
    void TypeTryThis(std::u16string_view text) {
        SetTryThis(u"");
        Type(C("Edit1"), text);
    }
    void Go(std::u16string_view text, bool alpha) {
        SetTryThis(text);
        SetUseAlpha(alpha);
        Click("GoBtn");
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
};

} // namespace tintlore::testing
