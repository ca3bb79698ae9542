// A very long pasted text, the way a user meets it: pasted into Try This, GO clicked, and the error
// box read back as the user sees it: its outer rectangle within the work area, its OK button on the
// screen, its text ending in the reason; Enter closes it.

#include "tests/win32/window_fixture.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "core/text.h"
#include "window/box_text.h"

namespace tintlore::testing {
namespace {

// Enter as the keyboard gives it to the window with the focus, posted so the box's own loop takes it.
void PressEnter(HWND target) {
    PostMessageW(target, WM_KEYDOWN, VK_RETURN, 1 | (0x1C << 16));
    PostMessageW(target, WM_KEYUP, VK_RETURN, 1 | (0x1C << 16) | (3u << 30));
}

// What the test sees of the box while it is up.
struct SeenSystemBox {
    RECT outer{};
    RECT work{};
    RECT ok{};
    bool okVisible = false;
    std::u16string text;
    bool closedByEnter = false;
};

// Watches for the next system box on this thread; once it has been up a moment, measures it, copies
// its text with Ctrl+C, then presses Enter. Everything runs inside the box's own modal loop.
class BoxWatch {
public:
    explicit BoxWatch(SeenSystemBox& seen) : seen_(seen) {
        current() = this;
        hook_ = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
    }
    ~BoxWatch() {
        UnhookWindowsHookEx(hook_);
        if (timer_) KillTimer(nullptr, timer_);
        current() = nullptr;
    }
    bool sawBox() const { return box_ != nullptr; }

private:
    static BoxWatch*& current() {
        static BoxWatch* instance = nullptr;
        return instance;
    }
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        BoxWatch* self = current();
        if (code == HCBT_ACTIVATE && self && !self->box_) {
            wchar_t className[16]{};
            GetClassNameW(reinterpret_cast<HWND>(wParam), className, 16);
            if (std::wstring_view(className) == L"#32770") {
                self->box_ = reinterpret_cast<HWND>(wParam);
                SetTimer(nullptr, 0, 300, Step);
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static void CALLBACK Step(HWND, UINT, UINT_PTR timer, DWORD) {
        BoxWatch* self = current();
        if (!self) {
            KillTimer(nullptr, timer);
            return;
        }
        self->step(timer);
    }
    void step(UINT_PTR timer) {
        timer_ = timer;
        switch (stage_++) {
        case 0: {
            GetWindowRect(box_, &seen_.outer);
            MONITORINFO monitor{};
            monitor.cbSize = sizeof(monitor);
            GetMonitorInfoW(MonitorFromWindow(box_, MONITOR_DEFAULTTONEAREST), &monitor);
            seen_.work = monitor.rcWork;
            if (HWND ok = GetDlgItem(box_, IDOK)) {
                GetWindowRect(ok, &seen_.ok);
                seen_.okVisible = IsWindowVisible(ok);
            }
            // Wine's box has no Ctrl+C: its text is read from the box's text control.
            seen_.text = ModalAnswers::BoxText(box_);
            {
                HWND focus = GetFocus();
                PressEnter(focus && IsChild(box_, focus) ? focus : GetDlgItem(box_, IDOK));
            }
            break;
        }
        case 1:
        case 2:
        case 3:
        case 4: break; // a slow machine may take a while
        default:
            // Enter did not close it; close it another way, so the test goes on, and say so.
            forced_ = true;
            PostMessageW(box_, WM_COMMAND, IDOK, 0);
        }
    }

public:
    bool closedByEnter() const { return !forced_; }

private:
    SeenSystemBox& seen_;
    HHOOK hook_ = nullptr;
    HWND box_ = nullptr;
    int stage_ = 0;
    UINT_PTR timer_ = 0;
    bool forced_ = false;
};

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string Str(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) +
           "," + std::to_string(r.bottom) + ")";
}

TEST_F(WindowTest, APasted100000CharacterTextShowsABoxThatFitsWithItsReason) {
    modals.reset(); // this test answers the box itself, with keys
    struct Case {
        const char* name;
        std::u16string pasted;
    };
    // Hex only: with 100,000 digits Wine's edit control alone takes half a minute to take the text
    // and to paint it again; the digits go through the same box (the rule's tests cover them).
    const Case cases[] = {
        {"hex", u"$" + std::u16string(99999, u'F')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTryThis(u"");
        SetUseAlpha(false);
        HWND edit = C(Name::Edit1);
        SetFocus(edit);
        // What Ctrl+V does with the text; the clipboard itself is left alone, as other window tests
        // run beside this one and use it.
        SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(c.pasted.c_str()));
        Pump();
        ASSERT_EQ(GetWindowTextLengthW(edit), 100000);

        SeenSystemBox seen;
        {
            BoxWatch watch(seen);
            Click(Name::GoBtn);
            ASSERT_TRUE(watch.sawBox());
            seen.closedByEnter = watch.closedByEnter();
        }
        EXPECT_TRUE(Inside(seen.outer, seen.work)) << Str(seen.outer) << " on a work area " << Str(seen.work);
        EXPECT_TRUE(seen.okVisible);
        EXPECT_TRUE(Inside(seen.ok, seen.outer)) << Str(seen.ok) << " in " << Str(seen.outer);
        EXPECT_TRUE(Inside(seen.ok, seen.work)) << Str(seen.ok) << " on " << Str(seen.work);
        // Broken into lines where the box needs it: a line break stands for a blank or for nothing.
        std::u16string joined = seen.text;
        std::replace(joined.begin(), joined.end(), u'\n', u' ');
        EXPECT_TRUE(joined.ends_with(u"' is not a valid integer value.")) << ToUtf8(seen.text);
        EXPECT_TRUE(seen.text.starts_with(u"'" + c.pasted.substr(0, 10)));
        EXPECT_NE(seen.text.find(ShortenedMark), std::u16string::npos);
        EXPECT_TRUE(seen.closedByEnter);
    }
}

} // namespace
} // namespace tintlore::testing
