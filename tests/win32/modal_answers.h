#pragma once
// Answers the modal boxes a test opens, so none is left waiting: a thread hook sees each dialog as it
// is activated, records what it shows and presses a button of the test's choice.

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/win32/message_dialog.h"
#include "ui/win32/wide_text.h"

namespace tintlore::testing {

// One dialog as the user saw it: its caption and its text (a message box's static text; the message
// dialog's text as laid out, lines joined by LF).
struct SeenBox {
    std::u16string caption;
    std::u16string text;
    bool operator==(const SeenBox&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SeenBox& box) {
    auto narrow = [](const std::u16string& s) {
        std::string n;
        for (char16_t c : s) n += c < 128 ? static_cast<char>(c) : '?';
        return n;
    };
    return out << "{" << narrow(box.caption) << " | " << narrow(box.text.substr(0, 300)) << "}";
}

// The colour dialog's red, green and blue boxes (colordlg.h).
constexpr int ColourDialogRed = 706;
// A text as laid out: LF between lines, none at the end.
inline std::u16string AsShown(std::u16string text) {
    std::erase(text, u'\r');
    while (!text.empty() && text.back() == u'\n') text.pop_back();
    return text;
}
constexpr int ColourDialogGreen = 707;
constexpr int ColourDialogBlue = 708;

class ModalAnswers {
public:
    // The button each box is answered with, from what it shows (IDOK, IDYES, IDNO, IDCANCEL).
    std::function<int(const SeenBox&)> answer = [](const SeenBox&) { return IDOK; };
    // A colour to set in the colour dialog before it is answered; none leaves it as it opened.
    std::function<void(HWND dialog)> onColourDialog;
    // Runs with each message dialog before it is closed (to read its anchors).
    std::function<void(const win32::MessageDialog&)> onMessageDialog;
    std::vector<SeenBox> seen;
    int colourDialogs = 0;

    // A message box's text: the one static control with text (the other shows the icon).
    static std::u16string BoxText(HWND dialog) {
        std::u16string text;
        EnumChildWindows(
            dialog,
            [](HWND child, LPARAM found) -> BOOL {
                wchar_t className[16]{};
                GetClassNameW(child, className, 16);
                if (std::wstring_view(className) == L"Static" && GetWindowTextLengthW(child) > 0)
                    *reinterpret_cast<std::u16string*>(found) = WindowTextOf(child);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&text));
        return text;
    }

    ModalAnswers() {
        current() = this;
        hook_ = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
    }
    ~ModalAnswers() {
        UnhookWindowsHookEx(hook_);
        current() = nullptr;
    }
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

private:
    static ModalAnswers*& current() {
        static ModalAnswers* instance = nullptr;
        return instance;
    }

    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_ACTIVATE && current()) current()->Activated(reinterpret_cast<HWND>(wParam));
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    void Activated(HWND dialog) {
        wchar_t className[64]{};
        GetClassNameW(dialog, className, 64);
        if (std::wstring_view(className) == win32::MessageDialog::ClassName) {
            // Read and closed once its first messages are through, as a user would.
            pendingMessageDialog_ = dialog;
            SetTimer(nullptr, 0, 1, AnswerMessageDialog);
            return;
        }
        if (std::wstring_view(className) != L"#32770") return;
        // A dialog is answered once, however often it is activated.
        if (GetPropW(dialog, L"answered")) return;
        SetPropW(dialog, L"answered", reinterpret_cast<HANDLE>(1));
        int button = IDOK;
        if (GetDlgItem(dialog, ColourDialogRed)) {
            ++colourDialogs;
            if (onColourDialog) onColourDialog(dialog);
        } else {
            SeenBox box{WindowTextOf(dialog), BoxText(dialog)};
            seen.push_back(box);
            button = answer(box);
        }
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
    }

    static void CALLBACK AnswerMessageDialog(HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        ModalAnswers* self = current();
        if (!self || !self->pendingMessageDialog_) return;
        HWND hwnd = std::exchange(self->pendingMessageDialog_, nullptr);
        if (const win32::MessageDialog* dialog = win32::MessageDialog::FromHwnd(hwnd)) {
            self->seen.push_back({ToU16(dialog->title()), AsShown(ToU16(dialog->plainText()))});
            if (self->onMessageDialog) self->onMessageDialog(*dialog);
        }
        PostMessageW(hwnd, WM_CLOSE, 0, 0); // closes as OK does
    }

    HHOOK hook_ = nullptr;
    HWND pendingMessageDialog_ = nullptr;
};

} // namespace tintlore::testing
