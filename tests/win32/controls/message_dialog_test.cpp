// The message dialog, run modally and answered from a timer the way a user would: read its lines,
// anchors and pixels, press its anchors, keys and button.

#include "ui/win32/message_dialog.h"

#include "win32_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tintlore::win32 {
namespace {

using namespace test;

// While Execute runs, `action` gets the open dialog once; if it leaves the dialog open, Enter closes it
// so no test can hang. Returns whether the dialog was still open after `action`.
std::function<void(MessageDialog&)> g_action;
// Written by the timer callback and read by RunDialog once Execute has returned.
bool g_stillOpen = false;
// Set before the action runs, so a tick already queued when the timer was killed cannot run it
// twice. It also tells a dialog that never showed from one that was closed.
bool g_ran = false;

// Runs inside the dialog's own message loop while Execute blocks the test. A tick that finds no
// visible dialog leaves the timer alive, so the next one tries again.
void CALLBACK AnswerDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowW(MessageDialog::ClassName, nullptr);
    MessageDialog* open = dialog ? MessageDialog::FromHwnd(dialog) : nullptr;
    if (!open || !IsWindowVisible(dialog)) return;
    // Killed before the action, which may pump messages and would otherwise let the timer fire
    // inside itself.
    KillTimer(nullptr, timer);
    if (!g_ran) {
        g_ran = true;
        g_action(*open);
        // Lets messages the action left in the queue take effect before the dialog is asked
        // whether it is open.
        Pump();
    }
    g_stillOpen = open->isOpen();
    if (g_stillOpen) PressKey(dialog, VK_RETURN);
}

// The action travels in a global because a timer callback has no parameter for the caller's data.
// Tests therefore run one dialog at a time.
bool RunDialog(const MessageDialogArgs& args, std::function<void(MessageDialog&)> action) {
    g_action = std::move(action);
    g_ran = false;
    g_stillOpen = false;
    // Started before Execute, which returns only after the dialog has closed. With no window
    // given, the ticks come through this thread's message queue.
    SetTimer(nullptr, 0, 30, AnswerDialog);
    MessageDialog::Execute(args);
    EXPECT_TRUE(g_ran) << "the dialog never showed";
    return g_stillOpen;
}

class MessageDialogTest : public ::testing::Test {
protected:
    // Skipping here keeps the bodies from running a modal dialog that could not be shown.
    void SetUp() override {
        if (!owner_.hwnd()) GTEST_SKIP() << "no display: the window tests need an X server for Wine";
    }
    MessageDialogArgs args(const std::wstring& title, const std::wstring& text) {
        MessageDialogArgs a;
        a.owner = owner_.hwnd();
        a.title = title;
        a.text = text;
        // The handler only records the address, so pressing an anchor in a test opens nothing. It
        // holds a pointer to the fixture, which outlives each dialog.
        a.onAnchorClick = [this](const std::wstring& href) { hrefs_.push_back(href); };
        return a;
    }
    TestWindow owner_{697, 461};
    // In the order of the presses, repeats included.
    std::vector<std::wstring> hrefs_;
};

TEST_F(MessageDialogTest, LinesBreakAtCarriageReturnsAndTheStrongPairAndAnchorTagsAreNotShown) {
    const std::wstring text =
        L"The file jcpicker.exe was not found.\r\n\r\nGet<strong> Just Color Picker</strong> from "
        L"<a href=\"https://annystudio.com/software/colorpicker/\">its website</a>.";
    RunDialog(args(L"Third party file needed!", text), [&](MessageDialog& d) {
        EXPECT_EQ(d.title(), L"Third party file needed!");
        // The two line breaks in a row must leave an empty line between the texts, and the tags
        // must vanish without taking the blank beside them.
        EXPECT_EQ(d.shownLines(), (std::vector<std::wstring>{L"The file jcpicker.exe was not found.", L"",
                                                             L"Get Just Color Picker from its website."}));
        EXPECT_EQ(d.plainText(),
                  L"The file jcpicker.exe was not found.\n\nGet Just Color Picker from its website.");
        const auto anchors = d.anchorBoxes();
        // A failed ASSERT leaves only this lambda; AnswerDialog then carries on and closes the
        // dialog, so the test cannot hang.
        ASSERT_EQ(anchors.size(), 1u);
        EXPECT_EQ(anchors[0].href, L"https://annystudio.com/software/colorpicker/");
        // The anchor is drawn in blue and underlined; the rest of its line in black.
        const Pixels p = Pixels::Of(d.hwnd());
        const RECT& r = anchors[0].rect;
        int blueInside = 0, blueOutside = 0, black = 0;
        // Goes over the anchor's rows across the whole width of the dialog, so the text beside the
        // anchor is counted too.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = 0; x < p.width(); ++x) {
                const COLORREF c = p.at(x, y);
                const bool inAnchor = x >= r.left && x < r.right;
                if (ColourDistance(c, RGB(0, 0, 255)) < 60) ++(inAnchor ? blueInside : blueOutside);
                if (ColourDistance(c, RGB(0, 0, 0)) < 60 && !inAnchor) ++black;
            }
        EXPECT_GT(blueInside, 20);
        // Not zero, but under a tenth of the blue inside, so a few stray pixels at the anchor's
        // edges do no harm.
        EXPECT_LT(blueOutside, blueInside / 10);
        EXPECT_GT(black, 20);
        // The underline: a row of blue across the anchor's bottom part.
        int underline = 0;
        // Finds the row with the most blue in the lower half. Letters leave gaps between them, so
        // only a line fills over three quarters of a row: more than 45 pixels of a 60-pixel
        // anchor.
        for (int y = (r.top + r.bottom) / 2; y < r.bottom; ++y) {
            int run = 0;
            for (int x = r.left; x < r.right; ++x) run += ColourDistance(p.at(x, y), RGB(0, 0, 255)) < 60;
            underline = std::max(underline, run);
        }
        EXPECT_GT(underline, (r.right - r.left) * 3 / 4);
    });
}

TEST_F(MessageDialogTest, PressingAnAnchorReportsItsHrefAndLeavesTheDialogOpen) {
    const std::wstring text = L"See <a href=\"https://example.org/a b?c=&quot;1&quot;\">this page</a> or "
                              L"<a href=\"\">nothing</a>.";
    const bool open = RunDialog(args(L"Links", text), [&](MessageDialog& d) {
        const auto anchors = d.anchorBoxes();
        ASSERT_EQ(anchors.size(), 2u);
        const RECT& r = anchors[0].rect;
        // The middle of the anchor, in the client coordinates that mouse messages carry.
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        SendMessageW(d.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(d.hwnd(), WM_LBUTTONUP, 0, at);
        SendMessageW(d.hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, at); // any button presses it
        // An anchor with an empty address is still an anchor and must report its press.
        const RECT& e = anchors[1].rect;
        SendMessageW(d.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON,
                     MAKELPARAM((e.left + e.right) / 2, (e.top + e.bottom) / 2));
        SendMessageW(d.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON,
                     MAKELPARAM(2, d.okButtonRect().top - 2)); // no anchor
    });
    EXPECT_TRUE(open);
    // Three entries for four presses: left and right on the first anchor, then the empty address;
    // the press beside the anchors adds none. The release adds none either, and &quot; arrives as
    // a plain quote.
    EXPECT_EQ(hrefs_, (std::vector<std::wstring>{L"https://example.org/a b?c=\"1\"",
                                                 L"https://example.org/a b?c=\"1\"", L""}));
}

// Keys: Escape does nothing; Enter and Space close on release, not on press.
TEST_F(MessageDialogTest, EscapeKeepsItOpenAndEnterOrSpaceCloseWhenReleased) {
    for (UINT vk : {VK_RETURN, VK_SPACE}) {
        bool openAfterPress = false;
        const bool open = RunDialog(args(L"Problem!", L"Nothing to convert."), [&](MessageDialog& d) {
            // Comes first, so a dialog closed by Escape would show up as not open after the next
            // key's press.
            PressKey(d.hwnd(), VK_ESCAPE);
            SendMessageW(d.hwnd(), WM_KEYDOWN, vk, 1);
            // Gives a close that was merely posted the chance to happen before the dialog is
            // asked.
            Pump();
            openAfterPress = d.isOpen();
            // Bits 30 and 31 say that the key was down and is now going up, as in a real release.
            SendMessageW(d.hwnd(), WM_KEYUP, vk, 1 | (3u << 30));
        });
        EXPECT_TRUE(openAfterPress);
        EXPECT_FALSE(open);
    }
    EXPECT_TRUE(IsWindowEnabled(owner_.hwnd())); // the owner works again afterwards
}

TEST_F(MessageDialogTest, TheOkButtonClosesOnAReleaseOverIt) {
    bool openAfterDraggingOff = false;
    const bool open = RunDialog(args(L"Problem!", L"Nothing to convert."), [&](MessageDialog& d) {
        EXPECT_FALSE(IsWindowEnabled(owner_.hwnd())); // modal
        const RECT ok = d.okButtonRect();
        const LPARAM centre = MAKELPARAM((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
        SendMessageW(d.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, centre);
        // Five pixels left of and above the button: a press on it that ends elsewhere must not
        // close the dialog.
        SendMessageW(d.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(ok.left - 5, ok.top - 5));
        Pump();
        openAfterDraggingOff = d.isOpen();
        // A whole new press, since the one before ended with the release outside.
        SendMessageW(d.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, centre);
        SendMessageW(d.hwnd(), WM_LBUTTONUP, 0, centre);
    });
    EXPECT_TRUE(openAfterDraggingOff);
    EXPECT_FALSE(open);
}

// Gives an empty string if the clipboard cannot be opened or holds no text, so the comparison
// fails instead of the test stopping. The data handle belongs to the clipboard: its text is copied
// before closing, and it is unlocked but not freed.
std::wstring ClipboardText() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void PressCtrlC(HWND hwnd) {
    BYTE keys[256];
    GetKeyboardState(keys);
    // The high bit marks Ctrl as held in this thread's key state, where GetKeyState looks. It is
    // cleared again afterwards, or later keys would count as Ctrl combinations.
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    PressKey(hwnd, 'C');
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
}

TEST_F(MessageDialogTest, CtrlCCopiesThePlainTextOrTheTitleWhenThereIsNoText) {
    RunDialog(args(L"Error!", L"An error occured.\r\n<a href=\"x\">More</a> &amp; less"),
              [&](MessageDialog& d) { PressCtrlC(d.hwnd()); });
    // The copied text has its line break as CR LF, while plainText gives a bare line feed; tags
    // are gone and &amp; has become &.
    EXPECT_EQ(ClipboardText(), L"An error occured.\r\nMore & less");
    RunDialog(args(L"Problem!", L""), [&](MessageDialog& d) { PressCtrlC(d.hwnd()); });
    EXPECT_EQ(ClipboardText(), L"Problem!");
}

TEST_F(MessageDialogTest, ItIsTopmostFramelessRoundedAndCentredOverItsOwner) {
    RunDialog(args(L"Problem!", L"Nothing to convert."), [&](MessageDialog& d) {
        HWND h = d.hwnd();
        EXPECT_EQ(GetWindow(h, GW_OWNER), owner_.hwnd());
        EXPECT_TRUE(GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOPMOST);
        EXPECT_FALSE(GetWindowLongW(h, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME));
        RECT dialog, owner;
        GetWindowRect(h, &dialog);
        GetWindowRect(owner_.hwnd(), &owner);
        // Compares the sums of opposite edges, which are twice the centres, so no half pixel is
        // lost. A difference of 3 means the centres are 1.5 pixels apart.
        EXPECT_LE(std::abs((dialog.left + dialog.right) - (owner.left + owner.right)), 3);
        EXPECT_LE(std::abs((dialog.top + dialog.bottom) - (owner.top + owner.bottom)), 3);
        // GetWindowRgn copies into a region that must already exist, and it returns ERROR if the
        // window has none. The copy is the test's to delete.
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(GetWindowRgn(h, region), ERROR);
        // The region counts from the window's own corner, so the screen rectangle is turned into a
        // width and a height first.
        const int w = dialog.right - dialog.left, hgt = dialog.bottom - dialog.top;
        EXPECT_FALSE(PtInRegion(region, 0, 0)); // the corners are cut
        EXPECT_FALSE(PtInRegion(region, w - 1, hgt - 1));
        EXPECT_TRUE(PtInRegion(region, w / 2, 0));
        DeleteObject(region);

        const Pixels p = Pixels::Of(h);
        EXPECT_EQ(p.at(w / 2, 0), RGB(0, 0, 0)); // the outline
        EXPECT_EQ(p.at(0, hgt / 2), RGB(0, 0, 0));
        const COLORREF body = p.at(6, hgt / 2); // the body gradient, $FDF8F1 to $FCEFD5
        // These are COLORREF values with blue in the high byte: 0xFDF8F1 is red F1, green F8, blue
        // FD. The limit 0x1C is the difference in red between the two ends, F1 - D5, the largest
        // of the three channels.
        EXPECT_LE(ColourDistance(body, 0xFDF8F1), 0x1C);
        EXPECT_LE(ColourDistance(body, 0xFCEFD5), 0x1C);
        // The sum of the three channels stands for brightness: near the top the dialog must be
        // lighter than halfway down.
        EXPECT_GT(GetBValue(p.at(6, 2)) + GetGValue(p.at(6, 2)) + GetRValue(p.at(6, 2)),
                  GetBValue(body) + GetGValue(body) + GetRValue(body)); // the white sheen on the caption
        // The OK button, focused: silver with the border in the 3-D light colour.
        const RECT ok = d.okButtonRect();
        EXPECT_EQ(p.at(ok.left + 5, ok.top + 2), RGB(0xC0, 0xC0, 0xC0));
        EXPECT_GT(p.inkIn(ok, 60), 5); // "OK"
        // The title, centred in the 30-px caption strip.
        EXPECT_GT(p.inkIn({0, 0, w, MessageDialog::CaptionHeight}, 60), 20);
    });
}

TEST_F(MessageDialogTest, HostileAndLongTextsAreShownAsPlainTextWithinTheScreen) {
    struct Case {
        const char* what;
        std::wstring text;
        std::wstring firstLine;
    };
    // Characters that are not printable must come back unchanged in the first line, neither
    // dropped nor taken as a line break.
    std::wstring control = L"a\x01\x07\tb\x1b\x7f";
    const Case cases[] = {
        {"tags that are not ours", L"<b>bold</b> <script>x</script> <a>bare</a>",
         L"<b>bold</b> <script>x</script> "},
        {"control characters", control, control},
        {"an unclosed anchor", L"<a href=\"x\">open", L"<a href=\"x\">open"},
        {"a hundred thousand characters", std::wstring(100000, L'W'), L""},
        {"a hundred thousand blanks and words", std::wstring(25000, L' ') + std::wstring(75000, L'w'), L""},
    };
    for (const Case& c : cases) {
        // The title is far too long as well, so each case also tests that it cannot widen the
        // dialog.
        RunDialog(args(std::wstring(300, L'T'), c.text), [&](MessageDialog& d) {
            const auto lines = d.shownLines();
            ASSERT_FALSE(lines.empty()) << c.what;
            // Where the very long texts break depends on the font, so those cases give no first
            // line and only the size is checked.
            if (!c.firstLine.empty()) {
                // Compares only the start, as the line may go on after the expected part.
                EXPECT_EQ(lines[0].substr(0, c.firstLine.size()), c.firstLine) << c.what;
            }
            RECT r;
            GetWindowRect(d.hwnd(), &r);
            MONITORINFO monitor{sizeof monitor, {}, {}, 0};
            GetMonitorInfoW(MonitorFromWindow(d.hwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
            EXPECT_LE(r.bottom - r.top, monitor.rcWork.bottom - monitor.rcWork.top) << c.what;
            // 560 pixels of text and a margin of 24 on each side: 608 at most.
            EXPECT_LE(r.right - r.left, 560 + 2 * 24) << c.what;
            const Pixels p = Pixels::Of(d.hwnd()); // paints without trouble
            EXPECT_GT(p.width(), 0);
        });
        EXPECT_TRUE(IsWindowEnabled(owner_.hwnd())) << c.what;
    }
}

TEST_F(MessageDialogTest, TheSecondMessageShowsNothingOfTheFirst) {
    // The action does nothing, so AnswerDialog closes this one with Enter. It has two lines and an
    // anchor, which the second dialog must not show.
    RunDialog(args(L"Error!", L"first\r\n<a href=\"one\">link</a>"), [](MessageDialog&) {});
    RunDialog(args(L"Problem!", L"second"), [&](MessageDialog& d) {
        EXPECT_EQ(d.title(), L"Problem!");
        EXPECT_EQ(d.shownLines(), std::vector<std::wstring>{L"second"});
        EXPECT_TRUE(d.anchorBoxes().empty());
    });
}

TEST_F(MessageDialogTest, AtOneAndAHalfTimesTheDpiEverythingIsLarger) {
    SIZE at96{}, at144{};
    RECT ok96{}, ok144{};
    // The sizes are carried out of the lambda in locals, as each dialog is gone before the next
    // opens.
    for (UINT dpi : {96u, 144u}) {
        auto a = args(L"Problem!", L"Nothing to convert.");
        a.dpi = dpi;
        RunDialog(a, [&](MessageDialog& d) {
            RECT r;
            GetWindowRect(d.hwnd(), &r);
            (dpi == 96 ? at96 : at144) = {r.right - r.left, r.bottom - r.top};
            (dpi == 96 ? ok96 : ok144) = d.okButtonRect();
        });
    }
    // Integer division gives 3 * 75 / 2 = 112, and the 1 added makes the 113 that 112.5 rounds to.
    EXPECT_EQ(ok144.right - ok144.left, 3 * (ok96.right - ok96.left) / 2 + 1); // 75 -> 112.5, rounded
    EXPECT_EQ(ok144.bottom - ok144.top, 35);
    EXPECT_GT(at144.cx, at96.cx);
    EXPECT_GT(at144.cy, at96.cy);
}

} // namespace
} // namespace tintlore::win32
